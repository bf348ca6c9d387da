// SPDX-License-Identifier: GPL-3.0-or-later
// What the simulated Lumetra is doing, decoded from what it received: the segment it
// plays and its time left, both light channels as steady level bars with their frequency
// and brightness, pitch, sound table and flags, the run's pass and position, its memory
// after uploads, the last messages, and the choice of simulated sensor readings. Numbers
// and bars only: the view never flashes as the lights do. It refreshes when the device
// receives a message and, while a segment's values move with its time, a few times a
// second; an idle device leaves it asleep.
#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTimer;

namespace lumetra {

struct DeviceShow;
class SimulatedSerialPort;

class DeviceView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 250;  // at most four refreshes a second
    static constexpr int kBarSteps = 150;  // brightness 0 to 15 in tenths

    explicit DeviceView(SimulatedSerialPort& port, QWidget* parent = nullptr);

    // Shows the device's state now.
    void refresh();
    // A run starts: its passes count from 1 from here on, and its segments are named by
    // `segmentNumbers`, the session numbers of its records in running order (0 for the
    // editor's buffer). The device itself knows only their places in a pass.
    void followRun(std::vector<int> segmentNumbers);

    QString stateText() const;               // "Idle", "Live segment", "Pass 1, segment 3"
    QString timeText() const;                // duration and time left
    QString channelText(int channel) const;  // 1 or 2: frequency and brightness
    int channelBar(int channel) const;
    QString soundText() const;   // pitch, sound table and flags
    QString memoryText() const;  // areas, free space, sound tables, firmware, last upload
    QString messagesText() const;
    QComboBox* sensorChoice() const { return sensorChoice_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // A refresh while the view is shown, kRefreshMs after the last one at the earliest.
    void scheduleRefresh();
    // True while what it shows moves with the device's time.
    bool showSegment();
    QString runText(const DeviceShow& show) const;
    void showMemory();
    void showMessages();
    void chooseSensors(int index);

    SimulatedSerialPort& port_;
    QTimer* timer_;
    QElapsedTimer sinceRefresh_;
    QLabel* state_;
    QLabel* time_;
    QLabel* channelLabels_[2];
    QProgressBar* channelBars_[2];
    QLabel* sound_;
    QLabel* memory_;
    QPlainTextEdit* messages_;
    QComboBox* sensorChoice_;
    std::size_t shownRevision_ = static_cast<std::size_t>(-1);
    int passesBefore_ = 0;         // the device's passes before the run followed
    std::vector<int> runNumbers_;  // of the run followed
};

}  // namespace lumetra

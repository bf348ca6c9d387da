// SPDX-License-Identifier: GPL-3.0-or-later
// fraSelctPort: the sixteen port slots COM1 ... COM16, each probed and coloured by whether
// the device can be opened, so that the user can pick a usable one; and the simulated
// Lumetra inside the program, which is always there.
#pragma once

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

#include "common/qt/home_folder.h"
#include "common/ui/overlay_panel.h"

class QLabel;
class QRadioButton;
class QTimer;

namespace lumetra {

class SerialPort;

class PortSelectFrame : public OverlayPanel {
    Q_OBJECT
public:
    // A fresh, closed port for each probe.
    using PortFactory = std::function<std::unique_ptr<SerialPort>()>;

    PortSelectFrame(HomeFolder home, PortFactory makePort, QWidget* parent = nullptr);

    // Shows the frame and, once it has been painted, probes every slot: a port held by
    // another program turns pale yellow, an absent one pale red; a usable one is enabled,
    // and selected when it is `currentPort`. Every probed port is closed again; discovered()
    // tells the end. With `simulatedCurrent`, the simulated Lumetra is shown selected
    // instead. False, and nothing starts, while already examining.
    bool discover(int currentPort, bool simulatedCurrent = false);
    // Ends an examination that has not probed yet (the program is closing): the frame hides
    // and discovered(false) follows. Nothing otherwise.
    void cancel();
    // True from discover() until discovered(); the frame ignores presses and clicks meanwhile.
    bool examining() const { return examining_; }

signals:
    // The examination ended: with every slot probed, or cancelled before any probe.
    void discovered(bool probed);
    // optPortNum(n - 1) was pressed: slot n is the port from now on.
    void portChosen(int n);
    // "Simulated Lumetra" was pressed.
    void simulatedChosen();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void probeAll();
    void choose(int index);
    void hideUnlessExamining();
    void showSlot(int index, bool shown);
    void enableSlot(int index, bool enabled);
    void setCaption(const QString& text, bool alarm);

    HomeFolder home_;
    PortFactory makePort_;
    QLabel* caption_;
    QList<QRadioButton*> portButtons_;
    QList<QLabel*> devices_;
    QRadioButton* simulatedButton_;
    QTimer* settling_;
    // The examination under way: the slots' devices and the port to show selected.
    QStringList slotDevices_;
    int currentPort_ = 0;
    bool examining_ = false;
};

}  // namespace lumetra

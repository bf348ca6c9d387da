// SPDX-License-Identifier: GPL-3.0-or-later
// The "Wave Table Generator" (frmWaveGen): four harmonic rows make a 256-sample sound table,
// shown as a graph or as values, saved as a .snd file or an include file, and sent to the
// device with up to three others.
#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "sound/core/sound_file.h"
#include "sound/core/wave_synthesis.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QStackedWidget;

namespace lumetra {

class DeviceLink;
class HomeFolder;
class MessageBoxes;
class WaveGraphWidget;
struct FileChoice;

class WaveGenWindow : public QDialog {
    Q_OBJECT
public:
    // `hiddenToolsShown`: the hidden menus are unlocked, so Command1(5) saves include files.
    // Sound files are looked for first in `lastFolder`.
    WaveGenWindow(MessageBoxes& boxes, const HomeFolder& home, DeviceLink& link,
                  const QString& lastFolder, bool hiddenToolsShown, QWidget* parent = nullptr);

    // Makes the table from the rows and shows it in the graph, the values and the parameter boxes.
    void synthesizeTable();
    const SoundSamples& samples() const { return samples_; }
    WaveSettings settings() const;

private:
    void buildRows(QWidget* panel);
    void buildParameters(QWidget* panel);
    void buildCommands(QWidget* panel);
    void buildIncludeFrame();
    void buildWaveSelection();
    void setRows(const std::array<HarmonicRow, kHarmonicRows>& rows);
    // Moves `slider` to the number typed in `box`, times `scale`.
    void applyTypedValue(QLineEdit* box, QSlider* slider, double scale);
    void chooseWaveform(int waveform);
    void toggleView();
    void cancelOrInclude();
    // Part of the window that works with files (wave_gen_window_files.cpp).
    void openSoundFile();
    bool loadSoundFile(const FileChoice& choice);
    void saveSoundFile();
    void saveSoundFileAs();
    bool saveTableAs(const FileChoice& choice);
    bool writeRecord(const QString& path);
    void writeIncludeFile(int table);
    void say(const QStringList& lines);

    MessageBoxes& boxes_;
    const HomeFolder& home_;
    DeviceLink& link_;
    bool hiddenToolsShown_;

    std::array<Waveform, kHarmonicRows> waveforms_{};
    std::array<QSlider*, kHarmonicRows> amplitudeSliders_{};
    std::array<QSlider*, kHarmonicRows> phaseSliders_{};
    std::array<QLineEdit*, kHarmonicRows> amplitudeBoxes_{};
    std::array<QLineEdit*, kHarmonicRows> phaseBoxes_{};
    std::array<QPushButton*, kHarmonicRows> waveformButtons_{};
    std::array<QLineEdit*, 5> parameterBoxes_{};
    std::array<QPushButton*, 6> commandButtons_{};
    std::array<QRadioButton*, 4> includeTableButtons_{};
    QCheckBox* invertTableBox_ = nullptr;
    QStackedWidget* views_ = nullptr;
    WaveGraphWidget* graph_ = nullptr;
    QPlainTextEdit* valuesText_ = nullptr;
    QGroupBox* waveSelectFrame_ = nullptr;
    QGroupBox* includeFileFrame_ = nullptr;
    QLabel* soundFileLabel_ = nullptr;

    int selectingRow_ = 0;       // the row whose picture opened fraSelectWave
    bool settingRows_ = false;   // sliders moved by the program, not the user
    SoundSamples samples_{};
    SoundRecord record_;         // the sound table record, as last read or saved
    QString soundFolder_;        // the last folder used for sound files
    QString soundFile_;          // the current sound file's full path
};

}  // namespace lumetra

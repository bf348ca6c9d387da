// SPDX-License-Identifier: GPL-3.0-or-later
// The "Set Random Preferences" window (frmEditRndmPrefs): the limits of each random parameter as a
// pair of value labels moved by two sliders, the boxes that enable them, the option boxes,
// and "Okay" that saves the record to RndmPref.da2.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <filesystem>

#include "editor/core/random_prefs.h"
#include "editor/core/random_prefs_labels.h"

class QCheckBox;
class QLabel;
class QSlider;

namespace lumetra {

class MessageBoxes;

class RandomPrefsWindow : public QDialog {
    Q_OBJECT
public:
    // Shows the record of the file at `prefsPath` (the defaults when it is not one record);
    // numbers are shown and read with `decimalSep`.
    RandomPrefsWindow(const QString& prefsPath, MessageBoxes& boxes, char decimalSep,
                      QWidget* parent = nullptr);

    // The record shown on opening; after "Okay" (exec() returns Accepted) the one saved.
    const RandomPrefs& prefs() const { return prefs_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void showControls(const PrefsControls& controls);
    PrefsControls controls() const;
    void enablePair(int pair, bool enabled);
    void selectPair(int pair);
    void moveSlider(int slider, int value);
    void pressOkay();

    std::filesystem::path path_;
    MessageBoxes& boxes_;
    char decimalSep_;
    RandomPrefs prefs_;
    std::array<QLabel*, kRandomLabelCount> labels_{};
    std::array<QCheckBox*, kRandomEnableCount> enableBoxes_{};
    std::array<QCheckBox*, kRandomOptionCount> optionBoxes_{};
    // sldrRnd(0) moves the selected pair's maximum, sldrRnd(1) its minimum.
    std::array<QSlider*, 2> sliders_{};
    int selectedPair_ = -1;
};

}  // namespace lumetra

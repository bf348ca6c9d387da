// SPDX-License-Identifier: GPL-3.0-or-later
// The check's thresholds, one box each, with a button that brings back the defaults. Values
// the check cannot measure with (a flicker band from 30 to 20 Hz) are refused, with the reason.
#pragma once

#include <QDialog>

#include "check/core/check_thresholds.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace lumetra {

class ThresholdsDialog : public QDialog {
    Q_OBJECT
public:
    ThresholdsDialog(const CheckThresholds& thresholds, char decimalSep, QWidget* parent = nullptr);

    CheckThresholds thresholds() const;

private:
    void showValues(const CheckThresholds& t);
    void showProblem();

    char decimalSep_;
    QDoubleSpinBox* timeCut_;
    QDoubleSpinBox* abruptFrequency_;
    QSpinBox* dark_;
    QSpinBox* bright_;
    QDoubleSpinBox* flickerLow_;
    QDoubleSpinBox* flickerHigh_;
    QDoubleSpinBox* flickerSeconds_;
    QLabel* problem_;
    QPushButton* ok_;
};

}  // namespace lumetra

// The check's thresholds, one box each, with a button that brings back the defaults.
#pragma once

#include <QDialog>

#include "check/core/check_thresholds.h"

class QDoubleSpinBox;
class QSpinBox;

namespace lumetra {

class ThresholdsDialog : public QDialog {
    Q_OBJECT
public:
    ThresholdsDialog(const CheckThresholds& thresholds, QWidget* parent = nullptr);

    CheckThresholds thresholds() const;

private:
    void showValues(const CheckThresholds& t);

    QDoubleSpinBox* timeCut_;
    QDoubleSpinBox* abruptFrequency_;
    QSpinBox* dark_;
    QSpinBox* bright_;
    QDoubleSpinBox* flickerLow_;
    QDoubleSpinBox* flickerHigh_;
    QDoubleSpinBox* flickerSeconds_;
};

}  // namespace lumetra

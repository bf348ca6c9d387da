// SPDX-License-Identifier: GPL-3.0-or-later
#include "thresholds_dialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace lumetra {
namespace {

// The box of a setting, within its range.
QDoubleSpinBox* Number(const char* name, std::size_t setting, const QString& suffix,
                       QWidget* parent) {
    // One decimal, a step of 0.5, and a range from 0 up to the bound that ThresholdSettings gives
    // for `setting`.
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setRange(0, ThresholdSettings()[setting].most);
    box->setSuffix(suffix);
    return box;
}

QSpinBox* Level(const char* name, std::size_t setting, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // The bound is cast to int, so any fraction in it is dropped.
    box->setRange(0, static_cast<int>(ThresholdSettings()[setting].most));
    return box;
}

}  // namespace

ThresholdsDialog::ThresholdsDialog(const CheckThresholds& thresholds, char decimalSep,
                                   QWidget* parent)
    : QDialog(parent), decimalSep_(decimalSep) {
    setObjectName("frmCheckThresholds");
    setWindowTitle(tr("Check Thresholds"));
    // The indices 0 to 6 pick each box's upper bound from ThresholdSettings, so a box given the
    // wrong index would get another setting's range.
    timeCut_ = Number("txtTimeCut", 0, tr(" s"), this);
    abruptFrequency_ = Number("txtAbruptFrequency", 1, tr(" Hz"), this);
    dark_ = Level("txtDarkBrightness", 2, this);
    bright_ = Level("txtBrightBrightness", 3, this);
    flickerLow_ = Number("txtFlickerLow", 4, tr(" Hz"), this);
    flickerHigh_ = Number("txtFlickerHigh", 5, tr(" Hz"), this);
    flickerSeconds_ = Number("txtFlickerSeconds", 6, tr(" s"), this);
    problem_ = new QLabel(this);
    problem_->setObjectName("lblThresholdsProblem");
    problem_->setWordWrap(true);

    auto* form = new QFormLayout(this);
    form->addRow(tr("Typed time plays differently by more than"), timeCut_);
    form->addRow(tr("Frequency jumps between segments by more than"), abruptFrequency_);
    form->addRow(tr("Dark: brightness at or below"), dark_);
    form->addRow(tr("Bright: brightness at or above"), bright_);
    form->addRow(tr("Flicker band from"), flickerLow_);
    form->addRow(tr("Flicker band to"), flickerHigh_);
    form->addRow(tr("Bright flicker in the band for longer than"), flickerSeconds_);
    form->addRow(problem_);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    // Kept so that showProblem can hold OK disabled while the values are refused.
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setObjectName("cmdOK");
    buttons->button(QDialogButtonBox::RestoreDefaults)->setObjectName("cmdDefaults");
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Restore Defaults only refills the boxes; nothing is taken until OK. The refill fires
    // valueChanged, which checks the values again.
    connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            [this] { showValues(CheckThresholds{}); });
    // Values that cannot be measured with are refused while they are typed: the reason
    // stands under the boxes and OK waits until they are right.
    for (QDoubleSpinBox* box :
         {timeCut_, abruptFrequency_, flickerLow_, flickerHigh_, flickerSeconds_})
        connect(box, &QDoubleSpinBox::valueChanged, this, &ThresholdsDialog::showProblem);
    // Both integer boxes are connected as well, so a change to any of the seven boxes
    // re-validates.
    for (QSpinBox* box : {dark_, bright_})
        connect(box, &QSpinBox::valueChanged, this, &ThresholdsDialog::showProblem);
    showValues(thresholds);
    // Called explicitly because showValues emits no valueChanged for a value a box already holds.
    // This sets the label and OK right from the start.
    showProblem();
}

// Validates the thresholds the boxes hold now, then capitalises the reason and ends it with a
// period. A reason such as "the flicker band ..." becomes "The flicker band ....". OK is enabled
// only when there is no reason.
void ThresholdsDialog::showProblem() {
    const std::optional<std::string> problem = ThresholdsProblem(thresholds(), decimalSep_);
    QString text;
    if (problem) {
        text = QString::fromStdString(*problem);
        text[0] = text[0].toUpper();
        text += '.';
    }
    problem_->setText(text);
    ok_->setEnabled(!problem);
    // True only when the label's visibility is wrong: hidden while there is a reason, or shown
    // while there is none. Only then is it toggled and the dialog resized.
    if (problem_->isHidden() == problem.has_value()) {
        problem_->setVisible(problem.has_value());
        adjustSize();  // room for the reason under the boxes, and none once it is gone
    }
}

// Each setValue can emit valueChanged, so the values are checked after every box; an in-between
// mix of old and new values may briefly show a reason until the last box is set.
void ThresholdsDialog::showValues(const CheckThresholds& t) {
    timeCut_->setValue(t.timeCutSeconds);
    abruptFrequency_->setValue(t.abruptFrequencyHz);
    dark_->setValue(t.darkBrightness);
    bright_->setValue(t.brightBrightness);
    flickerLow_->setValue(t.flickerLowHz);
    flickerHigh_->setValue(t.flickerHighHz);
    flickerSeconds_->setValue(t.flickerSeconds);
}

// Reads the seven boxes into a fresh CheckThresholds, and any other field keeps its default.
// editThresholds compares the result with the thresholds in force to see whether anything changed.
CheckThresholds ThresholdsDialog::thresholds() const {
    CheckThresholds t;
    t.timeCutSeconds = timeCut_->value();
    t.abruptFrequencyHz = abruptFrequency_->value();
    t.darkBrightness = dark_->value();
    t.brightBrightness = bright_->value();
    t.flickerLowHz = flickerLow_->value();
    t.flickerHighHz = flickerHigh_->value();
    t.flickerSeconds = flickerSeconds_->value();
    return t;
}

}  // namespace lumetra

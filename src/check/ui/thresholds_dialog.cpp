#include "thresholds_dialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

namespace lumetra {
namespace {

QDoubleSpinBox* Number(const char* name, double most, const QString& suffix, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setRange(0, most);
    box->setSuffix(suffix);
    return box;
}

QSpinBox* Level(const char* name, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, 15);
    return box;
}

}  // namespace

ThresholdsDialog::ThresholdsDialog(const CheckThresholds& thresholds, QWidget* parent)
    : QDialog(parent) {
    setObjectName("frmCheckThresholds");
    setWindowTitle(tr("Check Thresholds"));
    timeCut_ = Number("txtTimeCut", 3600, tr(" s"), this);
    abruptFrequency_ = Number("txtAbruptFrequency", 51.1, tr(" Hz"), this);
    dark_ = Level("txtDarkBrightness", this);
    bright_ = Level("txtBrightBrightness", this);
    flickerLow_ = Number("txtFlickerLow", 51.1, tr(" Hz"), this);
    flickerHigh_ = Number("txtFlickerHigh", 51.1, tr(" Hz"), this);
    flickerSeconds_ = Number("txtFlickerSeconds", 36000, tr(" s"), this);

    auto* form = new QFormLayout(this);
    form->addRow(tr("Typed time plays differently by more than"), timeCut_);
    form->addRow(tr("Frequency jumps between segments by more than"), abruptFrequency_);
    form->addRow(tr("Dark: brightness at or below"), dark_);
    form->addRow(tr("Bright: brightness at or above"), bright_);
    form->addRow(tr("Flicker band from"), flickerLow_);
    form->addRow(tr("Flicker band to"), flickerHigh_);
    form->addRow(tr("Bright flicker in the band for longer than"), flickerSeconds_);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("cmdOK");
    buttons->button(QDialogButtonBox::RestoreDefaults)->setObjectName("cmdDefaults");
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            [this] { showValues(CheckThresholds{}); });
    showValues(thresholds);
}

void ThresholdsDialog::showValues(const CheckThresholds& t) {
    timeCut_->setValue(t.timeCutSeconds);
    abruptFrequency_->setValue(t.abruptFrequencyHz);
    dark_->setValue(t.darkBrightness);
    bright_->setValue(t.brightBrightness);
    flickerLow_->setValue(t.flickerLowHz);
    flickerHigh_->setValue(t.flickerHighHz);
    flickerSeconds_->setValue(t.flickerSeconds);
}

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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer_rate_frame.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "common/ui/twips.h"
#include "editor/core/field_slider.h"

namespace lumetra {

// A range of 1 to 6 with single and page steps of 1 makes keys and groove clicks move one position
// at a time. The event filter lets eventFilter see the slider's presses before the slider handles
// them.
TransferRateFrame::TransferRateFrame(QWidget* parent)
    : OverlayPanel(parent), transferRateSlider_(new QSlider(Qt::Horizontal, this)) {
    setObjectName("fraChngTIrate");
    transferRateSlider_->setObjectName("sldrXferSpeed");
    transferRateSlider_->setAccessibleName(tr("Data Transfer Rate"));
    transferRateSlider_->setAccessibleDescription(tr("From faster (left) to slower (right)"));
    transferRateSlider_->setRange(1, 6);
    transferRateSlider_->setSingleStep(1);
    transferRateSlider_->setPageStep(1);
    transferRateSlider_->setTickPosition(QSlider::TicksBelow);
    transferRateSlider_->installEventFilter(this);
    auto* okay = new QPushButton(tr("Okay"), this);
    okay->setObjectName("cmdXferSpeed");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Data Transfer Rate"), this));
    layout->addWidget(transferRateSlider_);
    layout->addWidget(new QLabel(tr("Faster                Slower"), this));
    layout->addWidget(okay);
    // Every change is forwarded as it happens, whether from a drag, a key or a right-press jump;
    // the only exception is the one made inside ask().
    connect(transferRateSlider_, &QSlider::valueChanged, this, &TransferRateFrame::rateChanged);
    connect(okay, &QPushButton::clicked, this, &QWidget::hide);
}

// The blocker lasts until the function returns, so loading `value` does not emit rateChanged.
// Focus goes to the slider so that the arrow keys work at once.
void TransferRateFrame::ask(int value) {
    const QSignalBlocker quiet(transferRateSlider_);
    transferRateSlider_->setValue(value);
    showOver({});
    transferRateSlider_->setFocus();
}

int TransferRateFrame::value() const { return transferRateSlider_->value(); }

// The press position and the slider's width are both scaled by kTwipsPerPixel before
// SliderJumpValue maps them onto the slider's range.
bool TransferRateFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == transferRateSlider_ && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            // A right press jumps straight to the pressed point.
            transferRateSlider_->setValue(SliderJumpValue(int(press->position().x()) * kTwipsPerPixel,
                                                     transferRateSlider_->minimum(), transferRateSlider_->maximum(),
                                                     transferRateSlider_->width() * kTwipsPerPixel));
            // Consuming the right press keeps the slider from also paging toward the pressed
            // point.
            return true;
        }
    }
    // Left presses and all other events reach the slider as usual.
    return OverlayPanel::eventFilter(watched, event);
}

}  // namespace lumetra

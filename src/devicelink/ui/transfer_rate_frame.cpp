#include "transfer_rate_frame.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "common/ui/twips.h"
#include "editor/core/field_slider.h"

namespace lumetra {

TransferRateFrame::TransferRateFrame(QWidget* parent)
    : QFrame(parent), sldrXferSpeed_(new QSlider(Qt::Horizontal, this)) {
    setObjectName("fraChngTIrate");
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    sldrXferSpeed_->setObjectName("sldrXferSpeed");
    sldrXferSpeed_->setRange(1, 6);
    sldrXferSpeed_->setSingleStep(1);
    sldrXferSpeed_->setPageStep(1);
    sldrXferSpeed_->setTickPosition(QSlider::TicksBelow);
    sldrXferSpeed_->installEventFilter(this);
    auto* okay = new QPushButton(tr("Okay"), this);
    okay->setObjectName("cmdXferSpeed");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Data Transfer Rate"), this));
    layout->addWidget(sldrXferSpeed_);
    layout->addWidget(new QLabel(tr("Faster                Slower"), this));
    layout->addWidget(okay);
    connect(sldrXferSpeed_, &QSlider::valueChanged, this, &TransferRateFrame::rateChanged);
    connect(okay, &QPushButton::clicked, this, &QWidget::hide);
}

void TransferRateFrame::ask(int value) {
    const QSignalBlocker quiet(sldrXferSpeed_);
    sldrXferSpeed_->setValue(value);
    adjustSize();
    show();
    raise();
    sldrXferSpeed_->setFocus();
}

int TransferRateFrame::value() const { return sldrXferSpeed_->value(); }

bool TransferRateFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sldrXferSpeed_ && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            // A right press jumps straight to the pressed point.
            sldrXferSpeed_->setValue(SliderJumpValue(int(press->position().x()) * kTwipsPerPixel,
                                                     sldrXferSpeed_->minimum(), sldrXferSpeed_->maximum(),
                                                     sldrXferSpeed_->width() * kTwipsPerPixel));
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_slider_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "common/ui/twips.h"

namespace lumetra {
namespace {


bool Shift(Qt::KeyboardModifiers m) { return m & Qt::ShiftModifier; }
bool Ctrl(Qt::KeyboardModifiers m) { return m & Qt::ControlModifier; }

}  // namespace

// valueChanged carries keyboard and track changes, and sliderMoved carries thumb drags; each has
// its own handler below.
FieldSliderWidget::FieldSliderWidget(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setObjectName("HSlider1");
    connect(this, &QSlider::valueChanged, this, &FieldSliderWidget::onValueChanged);
    connect(this, &QSlider::sliderMoved, this, &FieldSliderWidget::onSliderMoved);
}

void FieldSliderWidget::setUp(FieldType type, const SliderSetup& setup) {
    type_ = type;
    widthTwips_ = setup.width;
    largeChange_ = setup.largeChange;
    // placing_ hides the range and value changes made here from onValueChanged, so setting up is
    // never reported as a user move.
    placing_ = true;
    setRange(setup.min, setup.max);
    setPageStep(setup.largeChange);
    setSingleStep(setup.smallChange);
    setTickInterval(setup.tickFrequency);
    setTickPosition(setup.facesStartRow ? QSlider::TicksAbove : QSlider::TicksBelow);
    setValue(setup.value);
    placing_ = false;
    // Read after setValue, so it holds the value as clamped to the new range.
    lastReported_ = value();
}

void FieldSliderWidget::placeValue(int value) {
    placing_ = true;
    setValue(value);
    placing_ = false;
    lastReported_ = this->value();
}

void FieldSliderWidget::report(int value) {
    // lastReported_ lets the mouse release tell whether a move is still unreported.
    lastReported_ = value;
    emit moved(value);
}

void FieldSliderWidget::onValueChanged(int value) {
    // Nothing is reported while the mouse is held; the release sends one value.
    if (placing_ || mouseHeld()) return;
    report(value);
}

void FieldSliderWidget::onSliderMoved(int position) {
    if (placing_) return;
    scrolled_ = true;
    // The thumb is put back on the snapped position under placing_, so its own change is not
    // reported a second time.
    const int snapped = RoundToStep(position, largeChange_, minimum(), maximum());
    if (snapped != position) {
        placing_ = true;
        setSliderPosition(snapped);
        placing_ = false;
    }
    report(snapped);
}

void FieldSliderWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Equal) {
        // '=' is not passed to QSlider, so it never moves the thumb.
        emit equalsPressed();
    } else {
        switch (event->key()) {
            case Qt::Key_Left:
            case Qt::Key_Up:
            case Qt::Key_Right:
            case Qt::Key_Down:
                // The arrow step is picked from the field type and the modifiers just before
                // QSlider applies it.
                setSingleStep(SliderStep(type_, Shift(event->modifiers()), Ctrl(event->modifiers())));
                QSlider::keyPressEvent(event);
                break;
            default: QSlider::keyPressEvent(event); break;
        }
    }
    const QString text = event->text();
    // Every single ASCII character, '=' included, is also passed on as typed.
    if (text.size() == 1 && text[0].unicode() < 128) emit characterTyped(text[0].toLatin1());
}

void FieldSliderWidget::mousePressEvent(QMouseEvent* event) {
    emit mouseActionBegun();
    mouseDown_ = true;
    scrolled_ = false;
    // The page step for clicks on the track is chosen from the modifiers held at the press.
    largeChange_ = SliderStep(type_, Shift(event->modifiers()), Ctrl(event->modifiers()));
    setPageStep(largeChange_);
    rightButton_ = event->button() == Qt::RightButton;
    // The right button only jumps, on its release.
    if (rightButton_)
        event->accept();
    else
        QSlider::mousePressEvent(event);
}

void FieldSliderWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!rightButton_) QSlider::mouseReleaseEvent(event);
    mouseDown_ = false;
    if (rightButton_) {
        rightButton_ = false;
        event->accept();
        // Pixels become twips to match widthTwips_ for SliderJumpValue.
        const int x = int(event->position().x()) * kTwipsPerPixel;
        placeValue(SliderJumpValue(x, minimum(), maximum(), widthTwips_));
        report(value());
    } else {
        // The Change held back while the button was down; after a drag it sends the segment.
        if (scrolled_ || value() != lastReported_) report(value());
        scrolled_ = false;
    }
    // Sent after any report, so the reported move falls inside the begun/ended pair.
    emit mouseActionEnded();
}

}  // namespace lumetra

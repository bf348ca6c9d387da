/*
 * A small overlay panel for the repeat settings of segments: a "Don't repeat" box and a delay
 * slider from 0 to 10. ask() loads the given settings without signalling and then shows the panel.
 * Any later change to either control emits settingsChanged with both values, read back through
 * settings(). Okay only hides the panel.
 */
#include "repeat_delay_frame.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace lumetra {

RepeatDelayFrame::RepeatDelayFrame(QWidget* parent)
    : OverlayPanel(parent),
      noRepeatBox_(new QCheckBox(tr("Don't repeat"), this)),
      sldReptDelay_(new QSlider(Qt::Horizontal, this)) {
    setObjectName("fraSegRepeatTime");
    noRepeatBox_->setObjectName("chkNoRepeat");
    sldReptDelay_->setObjectName("sldReptDelay");
    sldReptDelay_->setRange(0, 10);
    sldReptDelay_->setSingleStep(1);
    sldReptDelay_->setPageStep(5);
    sldReptDelay_->setTickPosition(QSlider::TicksBelow);
    auto* okay = new QPushButton(tr("Okay"), this);
    okay->setObjectName("cmdRptSegOkay");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Delay for repeating segments"), this));
    layout->addWidget(noRepeatBox_);
    layout->addWidget(sldReptDelay_);
    layout->addWidget(okay);
    // Both connections emit the whole pair, so a listener always gets the box and the slider
    // together, whichever one changed.
    connect(noRepeatBox_, &QCheckBox::toggled, this, [this] { emit settingsChanged(settings()); });
    connect(sldReptDelay_, &QSlider::valueChanged, this, [this] { emit settingsChanged(settings()); });
    connect(okay, &QPushButton::clicked, this, &QWidget::hide);
}

// The blockers stop the two setters from emitting settingsChanged. They are released at the end of
// the inner block, before showOver, so changes the user makes afterwards do emit. QSlider clamps
// the delay to 0..10, so a delay of 14 shows as 10.
void RepeatDelayFrame::ask(const RepeatSettings& settings) {
    {
        const QSignalBlocker quietCheck(noRepeatBox_);
        const QSignalBlocker quietSlider(sldReptDelay_);
        noRepeatBox_->setChecked(settings.noRepeat);
        sldReptDelay_->setValue(settings.delay);
    }
    showOver({});
}

// The widgets hold the only state. The values come back in the order noRepeat, delay.
RepeatSettings RepeatDelayFrame::settings() const {
    return {noRepeatBox_->isChecked(), sldReptDelay_->value()};
}

}  // namespace lumetra

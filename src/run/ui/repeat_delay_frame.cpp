// SPDX-License-Identifier: GPL-3.0-or-later
#include "repeat_delay_frame.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace lumetra {

RepeatDelayFrame::RepeatDelayFrame(QWidget* parent)
    : OverlayPanel(parent),
      noRepeatBox_(new QCheckBox(tr("Don't repeat"), this)),
      delaySlider_(new QSlider(Qt::Horizontal, this)),
      delayValue_(new QLabel(this)) {
    setObjectName("fraSegRepeatTime");
    noRepeatBox_->setObjectName("chkNoRepeat");
    delaySlider_->setObjectName("sldReptDelay");
    delaySlider_->setAccessibleName(tr("Delay for repeating segments"));
    // 0 to 10, the range RepeatSettings.delay holds; each step becomes 100 ticks of delay.
    delaySlider_->setRange(0, 10);
    delaySlider_->setSingleStep(1);
    delaySlider_->setPageStep(5);
    delaySlider_->setTickPosition(QSlider::TicksBelow);
    delayValue_->setObjectName("lblReptDelay");
    // As wide as the widest value, so the slider does not move as the value changes.
    delayValue_->setMinimumWidth(
        delayValue_->fontMetrics().horizontalAdvance(QStringLiteral("10")));
    delayValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* okay = new QPushButton(tr("Okay"), this);
    okay->setObjectName("cmdRptSegOkay");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Delay for repeating segments"), this));
    layout->addWidget(noRepeatBox_);
    auto* delay = new QHBoxLayout;
    delay->addWidget(delaySlider_, 1);
    delay->addWidget(delayValue_);
    layout->addLayout(delay);
    layout->addWidget(okay);
    // Every change, of the box or the slider, sends the whole settings at once, so there is no
    // separate apply step.
    connect(noRepeatBox_, &QCheckBox::toggled, this, [this] { emit settingsChanged(settings()); });
    // qOverload picks setNum(int), since QLabel::setNum is overloaded for int and double.
    connect(delaySlider_, &QSlider::valueChanged, delayValue_, qOverload<int>(&QLabel::setNum));
    connect(delaySlider_, &QSlider::valueChanged, this, [this] { emit settingsChanged(settings()); });
    // Okay only hides the frame; the settings have already been sent as they changed.
    connect(okay, &QPushButton::clicked, this, &QWidget::hide);
}

void RepeatDelayFrame::ask(const RepeatSettings& settings) {
    {
        // Blocked while loading so that showing the frame does not send settingsChanged with
        // values the caller already has.
        const QSignalBlocker quietCheck(noRepeatBox_);
        const QSignalBlocker quietSlider(delaySlider_);
        noRepeatBox_->setChecked(settings.noRepeat);
        delaySlider_->setValue(settings.delay);
    }
    // The blocked slider did not update its label, so the label is set here.
    delayValue_->setNum(delaySlider_->value());
    showOver({});
}

RepeatSettings RepeatDelayFrame::settings() const {
    // Read straight from the widgets: the frame keeps no copy of its own.
    return {noRepeatBox_->isChecked(), delaySlider_->value()};
}

}  // namespace lumetra

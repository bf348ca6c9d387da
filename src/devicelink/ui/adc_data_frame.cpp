// SPDX-License-Identifier: GPL-3.0-or-later
#include "adc_data_frame.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "common/qt/indexed_name.h"
#include "devicelink/core/receive_parser.h"

namespace lumetra {

// Row 0 holds the channel captions and row 1 their sunken value labels. Row 2 holds the forwarding
// box across all but the last column, with Close in the last.
AdcDataFrame::AdcDataFrame(QWidget* parent)
    : QFrame(parent), forwardBox_(new QCheckBox(tr("Send KV data to Lumetra"), this)) {
    setObjectName("fraADCdata");
    setFrameShape(QFrame::Box);
    // As tall as its rows, whatever room the window has to spare.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    for (int channel = 0; channel < kSensorChannelCount; ++channel) {
        auto* caption = new QLabel(QString::fromLatin1(SensorChannelName(channel)), this);
        auto* input = new QLabel(this);
        input->setObjectName(Indexed("ADCInput", channel));
        input->setFrameShape(QFrame::Panel);
        input->setFrameShadow(QFrame::Sunken);
        input->setMinimumWidth(60);
        layout->addWidget(caption, 0, channel);
        layout->addWidget(input, 1, channel);
        // Labels are kept by channel so showReading and refresh can index them directly.
        inputs_[std::size_t(channel)] = input;
    }
    forwardBox_->setObjectName("chkSendKV2Lmtr");
    layout->addWidget(forwardBox_, 2, 0, 1, kSensorChannelCount - 1);
    // setForwarding also emits forwardingChanged when it changes the box's state, since toggled
    // fires on any change.
    connect(forwardBox_, &QCheckBox::toggled, this, &AdcDataFrame::forwardingChanged);
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName("cmdCloseADC");
    close->setToolTip(tr("Hide the ADC data"));
    layout->addWidget(close, 2, kSensorChannelCount - 1, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &AdcDataFrame::closeRequested);
}

// A channel outside 0..kSensorChannelCount-1 is ignored.
void AdcDataFrame::showReading(int channel, int value) {
    if (channel < 0 || channel >= kSensorChannelCount) return;
    inputs_[std::size_t(channel)]->setText(QString::number(value));
}

// The colour is chosen before the fresh flag is cleared, so a channel read once shows for one
// refresh and is hidden at the next unless another reading arrives. Stale text takes the
// application palette's button colour.
void AdcDataFrame::refresh(ReceiveParser& parser) {
    const QPalette& normal = QApplication::palette();
    for (int channel = 0; channel < kSensorChannelCount; ++channel) {
        QLabel* input = inputs_[std::size_t(channel)];
        const bool fresh = parser.sensorFresh(channel);
        QPalette palette = input->palette();
        palette.setColor(QPalette::WindowText,
                         normal.color(fresh ? QPalette::WindowText : QPalette::Button));
        input->setPalette(palette);
        if (fresh) parser.clearFresh(channel);
    }
}

// The box itself is the only record of whether forwarding is on.
bool AdcDataFrame::forwarding() const { return forwardBox_->isChecked(); }

void AdcDataFrame::setForwarding(bool forward) { forwardBox_->setChecked(forward); }

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// fraADCdata, the ADC data view: the last reading of each of the six sensor channels in
// ADCInput(0..5), and the check box chkSendKV2Lmtr that passes received frames on to the
// device.
#pragma once

#include <QFrame>
#include <array>

#include "devicelink/core/sensor_frame.h"

class QCheckBox;
class QLabel;

namespace lumetra {

class ReceiveParser;

class AdcDataFrame : public QFrame {
    Q_OBJECT
public:
    explicit AdcDataFrame(QWidget* parent = nullptr);

    // A reading shows at once, in the label of its channel.
    void showReading(int channel, int value);
    // The periodic colouring: a channel read since the last one shows its value, any other
    // is drawn in the background colour, hiding its stale value.
    void refresh(ReceiveParser& parser);
    bool forwarding() const;
    void setForwarding(bool forward);

signals:
    void forwardingChanged(bool forward);  // "Send KV data to Lumetra"
    // The view's own Close button: it can be closed even while its menu item is hidden.
    void closeRequested();

private:
    std::array<QLabel*, kSensorChannelCount> inputs_{};
    QCheckBox* forwardBox_;
};

}  // namespace lumetra

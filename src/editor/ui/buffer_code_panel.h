// SPDX-License-Identifier: GPL-3.0-or-later
// The twelve device bytes of the segment in the buffer (fraBfrCodeVal, Label44(0..11)),
// shown in decimal under their headings. Hidden unless the user asks for it.
#pragma once

#include <QFrame>
#include <array>

#include "session/core/segment_record.h"

class QLabel;

namespace lumetra {

class BufferCodePanel : public QFrame {
    Q_OBJECT
public:
    explicit BufferCodePanel(QWidget* parent = nullptr);

    void showCode(const DeviceCode& code);

private:
    std::array<QLabel*, kDeviceCodeSize> values_{};
};

}  // namespace lumetra

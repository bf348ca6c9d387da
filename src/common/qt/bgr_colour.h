// SPDX-License-Identifier: GPL-3.0-or-later
// Colours as the records and settings store them: 0x00BBGGRR.
#pragma once

#include <QColor>
#include <cstdint>

namespace lumetra {

inline QColor FromBgr(std::uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

}  // namespace lumetra

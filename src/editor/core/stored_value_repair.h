// SPDX-License-Identifier: GPL-3.0-or-later
// Values a session file can hold but the device cannot take: NaN or infinite frequencies,
// brightness bytes above a nibble, negative pitches, time texts of non-text bytes. The
// table and the segment buffer show a record through this repair, so a damaged file shows
// and re-codes as the nearest segment the device can play; values the device can take are
// left exactly as stored.
#pragma once

#include "session/core/segment_record.h"

namespace lumetra {

inline constexpr float kMaxDeviceFrequency = 51.1f;  // 9 bits of tenths of Hz
inline constexpr int kMaxDeviceBrightness = 15;      // one nibble
inline constexpr int kMaxDevicePitch = 630;          // 6 bits of tens

SegmentRecord RepairStoredValues(const SegmentRecord& record, char decimalSep);

}  // namespace lumetra

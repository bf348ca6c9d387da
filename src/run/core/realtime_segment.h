// SPDX-License-Identifier: GPL-3.0-or-later
// The real-time message: the segment being edited as a constant segment, so that the
// device holds the start (or finish) values the editor shows.
#pragma once

#include "devicelink/core/device_message.h"
#include "session/core/segment_record.h"

namespace lumetra {

// Which half of the segment the editor shows for editing.
enum class EditedValues { Start, Finish };

inline constexpr std::uint8_t kRealtimeTimeCode = 200;

// The 12 data bytes: both halves set to the edited values, time scale 0.
DeviceCode RealtimeSegmentData(const DeviceCode& code, EditedValues values);

// A3 BA 20, the data above and the checksum.
MessageBytes RealtimeSegmentMessage(const DeviceCode& code, EditedValues values);

}  // namespace lumetra

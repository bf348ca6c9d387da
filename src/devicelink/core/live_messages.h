// SPDX-License-Identifier: GPL-3.0-or-later
// Builders of the live-link messages: end of live control, running a stored segment,
// biofeedback and supplemental parameters.
#pragma once

#include <array>
#include <cstdint>

#include "device_message.h"
#include "session/core/biofeedback_block.h"
#include "session/core/segment_record.h"
#include "session/core/supplemental_block.h"

namespace lumetra {

inline constexpr std::uint8_t kRunMarkBit = 0x80;  // KindFlags, data byte 9
// Whether the device only applies the parameters or also keeps them as its defaults
// ("Update default settings").
enum class ParameterUse { Apply, KeepAsDefault };

// A3 BA 14 01 71.
MessageBytes EndLiveControlMessage();

// The record's 12 device bytes as stored; `runMark` sets bit 7 of KindFlags for the
// first record of a run.
MessageBytes RunSegmentMessage(const DeviceCode& code, bool runMark);

// A biofeedback send is always this pair: bytes 0 to 11, then bytes 12 to 23.
std::array<MessageBytes, 2> BiofeedbackMessages(const BiofeedbackBlock& block, ParameterUse use);

// Bytes 0 to 11 of the supplemental parameter block in one message.
MessageBytes SupplementalMessage(const SupplementalData& data, ParameterUse use);

}  // namespace lumetra

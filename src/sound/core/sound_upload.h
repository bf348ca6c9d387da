// SPDX-License-Identifier: GPL-3.0-or-later
// The messages that load up to four sound tables into the device, one after the other
// from 0xCE00.
#pragma once

#include <cstdint>
#include <vector>

#include "devicelink/core/device_memory_map.h"
#include "devicelink/core/device_message.h"
#include "sound_file.h"

namespace lumetra {

// Open, Set address 0xCE00, four data blocks per table in order, Finish with the block
// count. Throws std::invalid_argument for no table or more than four.
std::vector<MessageBytes> SoundUploadMessages(const std::vector<SoundRecord>& tables);

}  // namespace lumetra

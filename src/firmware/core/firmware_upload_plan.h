// SPDX-License-Identifier: GPL-3.0-or-later
// What a firmware upload sends: the operating code in its sections and, on request, the
// default user preferences, from a device image made by the S-record conversion.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "devicelink/core/upload_messages.h"
#include "srecord_image.h"

namespace lumetra {

// The erase request carries these four bytes, which the device firmware checks before it
// erases its program memory. They must match what the firmware expects: change them only
// together with it.
inline constexpr std::uint8_t kEraseCodeByte1 = 0x55;
inline constexpr std::uint8_t kEraseCodeByte2 = 0xAA;
inline constexpr std::uint8_t kEraseCodeByte3 = 0x5A;
inline constexpr std::uint8_t kEraseCodeByte4 = 0xA5;

EraseCode FirmwareEraseCode();

// Reading the image stops after this record, and with it the whole upload.
inline constexpr std::size_t kMaxFirmwareRecords = 475;

struct FirmwareChoice {
    bool newCode = true;             // "Send New Code"
    bool defaultPreferences = true;  // "Send Default User Preferences"
};

// One stretch of the upload under one progress caption ("OS Code Section 1").
struct FirmwareUploadStage {
    std::string caption;
    std::vector<MessageBytes> messages;
    std::size_t blocks = 0;  // data blocks among the messages
};

// The upload in order: Open once, then per step Erase (where the step erases), Set address,
// the step's data blocks and Finish. Nothing is sent when nothing is chosen.
std::vector<FirmwareUploadStage> PlanFirmwareUpload(const std::vector<ImageRecord>& image,
                                                    const FirmwareChoice& choice);

// Every stage's messages in one list.
std::vector<MessageBytes> FirmwareUploadMessages(const std::vector<ImageRecord>& image,
                                                 const FirmwareChoice& choice);

}  // namespace lumetra

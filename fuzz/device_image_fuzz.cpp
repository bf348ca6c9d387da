// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a device image (.lqs): a file of whole records decodes and encodes stably,
// and every upload planned from it is made of well-framed messages with at most 475 data
// blocks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/core/file_error.h"
#include "devicelink/core/device_message.h"
#include "firmware/core/firmware_upload_plan.h"
#include "firmware/core/srecord_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<lumetra::ImageRecord> image;
    try {
        image = lumetra::DecodeImage(bytes);
    } catch (const lumetra::FileError&) {
        return 0;
    }
    const std::string encoded = lumetra::EncodeImage(image);
    if (lumetra::EncodeImage(lumetra::DecodeImage(encoded)) != encoded) std::abort();
    for (int choice = 0; choice < 4; ++choice) {
        std::size_t blocks = 0;
        for (const lumetra::MessageBytes& m :
             lumetra::FirmwareUploadMessages(image, {bool(choice & 1), bool(choice & 2)})) {
            if (m.size() < 3 || m[0] != lumetra::kMessagePrefix) std::abort();
            if (m.size() > 3 && !lumetra::HasValidChecksum(m)) std::abort();
            if (m[2] == lumetra::kCmdDataBlock) ++blocks;
        }
        if (blocks > lumetra::kMaxFirmwareRecords) std::abort();
    }
    return 0;
}

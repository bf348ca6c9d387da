// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a session file: decoding, re-coding and encoding must neither crash nor
// lose the file's length, and re-coding a re-coded session must change nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "session/core/record_file.h"
#include "session/core/segment_coding.h"

namespace {

std::string Recoded(std::string_view bytes) {
    std::vector<lumetra::SegmentRecord> records = lumetra::DecodeSession(bytes);
    lumetra::RecodeSession(records);
    return lumetra::EncodeSession(records);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string once;
    try {
        once = Recoded(bytes);
    } catch (const lumetra::FileError&) {
        if (lumetra::IsValidSessionLength(size)) std::abort();  // a valid length was refused
        return 0;
    }
    if (once.size() != size || Recoded(once) != once) std::abort();
    return 0;
}

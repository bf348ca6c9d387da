// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as an old session (.lmo): a whole number of 35-byte records converts into as
// many regular records with their first and last marks; anything else is refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/core/file_error.h"
#include "session/core/legacy_session.h"
#include "session/core/record_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<lumetra::SegmentRecord> records;
    try {
        records = lumetra::ConvertOldSession(bytes);
    } catch (const lumetra::FileError&) {
        if (lumetra::IsValidOldSessionLength(size)) std::abort();  // a valid length was refused
        return 0;
    }
    if (records.size() * lumetra::kOldRecordSize != size) std::abort();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const lumetra::SegmentRecord& r = records[i];
        if (r.SegNum != static_cast<int>(i + 1) || (r.KindFlags & ~0x0C) != 0 || r.OptFlagsB > 15) std::abort();
        if (r.Ch1FreqStartCode != r.Ch2FreqStartCode || r.Ch1FreqFinishCode != r.Ch2FreqFinishCode) std::abort();
    }
    if ((records.front().OptFlagsA & 0x28) != 0x28 || (records.back().OptFlagsA & 0x94) != 0x94) std::abort();
    if (lumetra::EncodeSession(records).size() != records.size() * lumetra::kRecordSize) std::abort();
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as an S-record file: the converter must end with a result, and every image it
// accepts must be whole: sections in order from 1, the section-8 record last.
// The first byte chooses the file type (bit 0: .s19) and the answer to misaligned lines
// (bit 1: abort); the rest is the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "firmware/core/lqd_dump.h"
#include "firmware/core/srecord_convert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool s19 = data[0] & 1;
    const auto answer = data[0] & 2 ? lumetra::AlignmentAnswer::Abort : lumetra::AlignmentAnswer::Discard;
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    bool asked = false;
    lumetra::SRecordConversion result =
        lumetra::ConvertSRecords(text, s19 ? "s19" : "sx", [&](const lumetra::MisalignedLine& line) {
            if (line.address % line.boundary == 0) std::abort();
            asked = true;
            return answer;
        });
    if (result.aborted && !asked) std::abort();
    if (!result.ok()) {
        if (!result.records.empty()) std::abort();
        return 0;
    }
    if (result.records.empty() || result.records.back().section != lumetra::kEndSection) std::abort();
    int section = lumetra::kFirstSection;
    for (const lumetra::ImageRecord& r : result.records) {
        if (r.section < section || r.section > lumetra::kEndSection) std::abort();
        section = r.section;
    }
    // Each record needs a line of at least ten characters.
    if (result.records.size() > text.size() / 10 + 1) std::abort();
    const std::string dump = lumetra::DumpImage(result.records);
    if (std::count(dump.begin(), dump.end(), '\n') != static_cast<long>(3 * result.records.size()))
        std::abort();
    return 0;
}

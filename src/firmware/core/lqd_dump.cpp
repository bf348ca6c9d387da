// SPDX-License-Identifier: GPL-3.0-or-later
#include "lqd_dump.h"

#include <cstdio>

namespace lumetra {
namespace {

// Appends one dump line: the text in double quotes, then CR LF.
void QuotedLine(std::string& out, const std::string& text) {
    out += '"';
    out += text;
    out += "\"\r\n";
}

// Writes two upper-case hex digits per byte with no separator, so bytes 0x0A, 0xFF give "0AFF".
// The buffer holds two digits and snprintf's terminating zero.
std::string HexBytes(const std::uint8_t* bytes, std::size_t count) {
    std::string text;
    char pair[3];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        text += pair;
    }
    return text;
}

}  // namespace

std::string DumpImage(const std::vector<ImageRecord>& records) {
    // Each record's 64 bytes are split into two lines of 32 bytes.
    constexpr std::size_t kHalf = kImageDataSize / 2;
    std::string out;
    char address[16];
    for (std::size_t n = 0; n < records.size(); ++n) {
        const ImageRecord& r = records[n];
        // Writes the address in hex without leading zeros, so 0x8000 becomes "8000". Record
        // numbers count from 1.
        std::snprintf(address, sizeof address, "%X", static_cast<unsigned>(r.address));
        // The record number carries the blank that stands for its sign.
        QuotedLine(out, std::to_string(r.section) + " : " + address + " :  " + std::to_string(n + 1));
        QuotedLine(out, HexBytes(r.data.data(), kHalf));
        QuotedLine(out, HexBytes(r.data.data() + kHalf, kHalf));
    }
    return out;
}

}  // namespace lumetra

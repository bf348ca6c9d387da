// SPDX-License-Identifier: GPL-3.0-or-later
#include "srecord_image.h"

#include <algorithm>

#include "common/core/file_error.h"

namespace lumetra {
namespace {

// Lowest byte first: 0x8000 in four bytes becomes 00 80 00 00.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Walks from the last byte down, shifting left, so the first byte lands lowest.
std::uint32_t GetLittleEndian(std::string_view bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(i)]);
    return value;
}

}  // namespace

std::string EncodeImage(const std::vector<ImageRecord>& records) {
    std::string out;
    // Each record takes 2 + 4 + 64 + 1 = 71 bytes.
    out.reserve(records.size() * kImageRecordSize);
    for (const ImageRecord& r : records) {
        // The section is stored in 16 bits.
        PutLittleEndian(out, static_cast<std::uint16_t>(r.section), 2);
        PutLittleEndian(out, r.address, 4);
        out.append(r.data.begin(), r.data.end());
        // The spare byte is always 0 on writing and skipped on reading.
        out.push_back('\0');
    }
    return out;
}

std::vector<ImageRecord> DecodeImage(std::string_view bytes) {
    // Example: 142 bytes give two records, while 143 bytes or an empty file throw.
    if (bytes.empty() || bytes.size() % kImageRecordSize != 0)
        throw FileError("Improper file structure or file corrupt.");
    std::vector<ImageRecord> records(bytes.size() / kImageRecordSize);
    for (std::size_t n = 0; n < records.size(); ++n) {
        std::string_view raw = bytes.substr(n * kImageRecordSize, kImageRecordSize);
        ImageRecord& r = records[n];
        // The 16-bit value is read back as signed.
        r.section = static_cast<std::int16_t>(GetLittleEndian(raw, 2));
        r.address = GetLittleEndian(raw.substr(2), 4);
        // Data starts at offset 6. The last byte of each record is not read.
        std::copy_n(raw.begin() + 6, kImageDataSize, r.data.begin());
    }
    return records;
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_image.h"

#include <algorithm>

namespace lumetra {
namespace {

// Writes the low 16 bits of value high byte first: 0x1234 becomes 0x12, 0x34, and any bits above
// 16 are lost.
void PutWord(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    out[at] = static_cast<std::uint8_t>(value >> 8);
    out[at + 1] = static_cast<std::uint8_t>(value);
}

// A code is regular when bits 0x60 of byte 9 are both clear.
bool IsRegularCode(const DeviceCode& code) { return (code[9] & 0x60) == 0; }

}  // namespace

// Whole records are counted from each file length, so 100 bytes count as 2 records of 45. A length
// is capped at the region size first, so a huge file cannot overflow the sum.
AlbumSize CheckAlbumSize(std::span<const std::uintmax_t> fileLengths) {
    std::vector<std::size_t> counts;
    counts.reserve(fileLengths.size());
    for (std::uintmax_t length : fileLengths)
        counts.push_back(static_cast<std::size_t>(
            std::min<std::uintmax_t>(length / kRecordSize, kSessionRegionSize)));
    const std::size_t raw = RawImageSize(counts);
    return {raw, IsRawSizeTooLarge(raw)};
}

// Byte 0 is scaled by 1, 4, 16 or 64 according to the low two bits of byte 6. With byte 0 at 25
// and those bits at 1, this gives 100 tenths, or 10 seconds. Each segment is floored alone, so two
// segments of 15 tenths add 2 seconds, not 3.
std::uint16_t SessionSeconds(const SessionCodes& session) {
    std::uint32_t seconds = 0;
    for (const DeviceCode& code : session) {
        if (!IsRegularCode(code)) continue;
        const std::uint32_t tenths = std::uint32_t{code[0]} << (2 * (code[6] & 3));
        seconds += tenths / 10;
    }
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(seconds, 0xFFFF));
}

SessionImage BuildSessionImage(std::span<const SessionCodes> sessions, UploadTarget target) {
    std::vector<std::size_t> counts;
    counts.reserve(sessions.size());
    for (const SessionCodes& s : sessions) counts.push_back(s.size());
    const std::size_t raw = RawImageSize(counts);
    const std::size_t size = ImageSize(raw, target);
    // The session count must also fit in header byte 0, so more than 255 sessions is refused like
    // an oversized image.
    if (size > kSessionRegionSize || sessions.size() > 0xFF) throw ImageTooLarge();

    // The start address depends on the final size, since the utility image ends at a fixed place.
    SessionImage image{target, StartAddress(size, target), raw, {}};
    std::vector<std::uint8_t>& out = image.bytes;
    // Every byte starts blank, so gaps and fill need no separate writes.
    out.assign(size, kBlankByte);
    out[0] = static_cast<std::uint8_t>(sessions.size());
    // Header layout: byte 0 holds the count and bytes 1 and 2 hold the size, followed by the
    // address table.
    PutWord(out, 1, static_cast<std::uint32_t>(size));
    std::size_t at = AreaHeaderSize(sessions.size());
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        // Table entry i sits 2 * i bytes after the fixed header and holds the absolute address of
        // the session's seconds word.
        PutWord(out, kAreaHeaderFixedSize + 2 * i, static_cast<std::uint32_t>(image.startAddress + at));
        PutWord(out, at, SessionSeconds(sessions[i]));
        at += 2;
        for (const DeviceCode& code : sessions[i]) {
            std::copy(code.begin(), code.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
            at += kDeviceCodeSize;
        }
    }
    if (target == UploadTarget::Utility) {
        // The utility trailer's two words are the image size, then the start address in the last
        // two bytes.
        PutWord(out, size - kUtilityTrailerSize, static_cast<std::uint32_t>(size));
        PutWord(out, size - 2, image.startAddress);
    }
    return image;
}

// One blank unit ending at the region's end, with a raw size of 0.
SessionImage UtilityEraseImage() {
    return {UploadTarget::Utility, static_cast<std::uint16_t>(kSessionRegionEnd - kImageUnit), 0,
            std::vector<std::uint8_t>(kImageUnit, kBlankByte)};
}

}  // namespace lumetra

#include "session_image.h"

#include <algorithm>

namespace lumetra {
namespace {

constexpr std::size_t kHeaderFixedSize = 3;  // session count, image size

std::size_t RoundUpToUnit(std::size_t size) { return (size + kImageUnit - 1) / kImageUnit * kImageUnit; }

void PutWord(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    out[at] = static_cast<std::uint8_t>(value >> 8);
    out[at + 1] = static_cast<std::uint8_t>(value);
}

bool IsRegularCode(const DeviceCode& code) { return (code[9] & 0x60) == 0; }

}  // namespace

std::size_t SessionBlockSize(std::size_t recordCount) { return kDeviceCodeSize * recordCount + 2; }

std::size_t RawImageSize(std::span<const std::size_t> recordCounts) {
    std::size_t raw = kHeaderFixedSize + 2 * recordCounts.size();
    for (std::size_t count : recordCounts) raw += SessionBlockSize(count);
    return raw;
}

std::size_t ImageSize(std::size_t rawSize, UploadTarget target) {
    if (target == UploadTarget::Utility) {
        // An exact multiple would leave no room for the trailer either, so it grows too (an
        // album's raw size is always 3 modulo 4 and never is one).
        const std::size_t rest = rawSize % kImageUnit;
        if (rest > kImageUnit - kUtilityTrailerSize - 1 || rest == 0) rawSize += kImageUnit;
    }
    return RoundUpToUnit(rawSize);
}

std::uint16_t StartAddress(std::size_t imageSize, UploadTarget target) {
    if (target == UploadTarget::Primary) return kPrimaryAreaStart;
    return static_cast<std::uint16_t>(kUtilityAreaEnd - std::min(imageSize, kSessionMemorySize));
}

bool IsRawSizeTooLarge(std::size_t rawSize) { return rawSize >= kSessionMemorySize; }

AlbumSize CheckAlbumSize(std::span<const std::uintmax_t> fileLengths) {
    std::vector<std::size_t> counts;
    counts.reserve(fileLengths.size());
    for (std::uintmax_t length : fileLengths)
        counts.push_back(static_cast<std::size_t>(
            std::min<std::uintmax_t>(length / kRecordSize, kSessionMemorySize)));
    const std::size_t raw = RawImageSize(counts);
    return {raw, IsRawSizeTooLarge(raw)};
}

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
    if (size > kSessionMemorySize || sessions.size() > 0xFF) throw ImageTooLarge();

    SessionImage image{target, StartAddress(size, target), raw, {}};
    std::vector<std::uint8_t>& out = image.bytes;
    out.assign(size, kImageFill);
    out[0] = static_cast<std::uint8_t>(sessions.size());
    PutWord(out, 1, static_cast<std::uint32_t>(size));
    std::size_t at = kHeaderFixedSize + 2 * sessions.size();
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        PutWord(out, kHeaderFixedSize + 2 * i, static_cast<std::uint32_t>(image.startAddress + at));
        PutWord(out, at, SessionSeconds(sessions[i]));
        at += 2;
        for (const DeviceCode& code : sessions[i]) {
            std::copy(code.begin(), code.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
            at += kDeviceCodeSize;
        }
    }
    if (target == UploadTarget::Utility) {
        PutWord(out, size - 4, static_cast<std::uint32_t>(size));
        PutWord(out, size - 2, image.startAddress);
    }
    return image;
}

SessionImage UtilityEraseImage() {
    return {UploadTarget::Utility, static_cast<std::uint16_t>(kUtilityAreaEnd - kImageUnit), 0,
            std::vector<std::uint8_t>(kImageUnit, kImageFill)};
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "legacy_session.h"

#include <bit>

#include "common/core/file_error.h"
#include "record_file.h"
#include "segment_coding.h"

namespace lumetra {
namespace {

// Little-endian fields at a moving offset.
class OldFieldReader {
public:
    // Each call consumes its field's bytes from pos_ onward, so fields must be read in the old
    // record's layout order. DecodeOldRecord's reads add up to 28 bytes plus the time text, which
    // is the whole 35-byte old record.
    explicit OldFieldReader(std::string_view bytes) : in_(bytes) {}
    std::uint8_t u8() { return static_cast<std::uint8_t>(in_[pos_++]); }
    std::int16_t i16() { return static_cast<std::int16_t>(le(2)); }
    float f32() { return std::bit_cast<float>(le(4)); }

private:
    // Assembles `width` bytes lowest first, whatever the host's byte order. For example, bytes
    // 0x34 0x12 read as i16 give 0x1234.
    std::uint32_t le(int width) {
        std::uint32_t v = 0;
        for (int i = 0; i < width; ++i) v |= std::uint32_t{u8()} << (8 * i);
        return v;
    }
    std::string_view in_;
    std::size_t pos_ = 0;
};

// The old layout stores one frequency and one frequency code for start and finish, and each is
// copied into both channels. The channel 2 low frequency bits have no source here; they come back
// when RecodeSegment repacks the record.
SegmentRecord DecodeOldRecord(std::string_view bytes) {
    OldFieldReader in(bytes);
    SegmentRecord r;
    r.SegNum = in.i16();
    r.Ch1FreqStart = r.Ch2FreqStart = in.f32();
    r.Ch1BriteStart = in.u8();
    r.Ch2BriteStart = in.u8();
    r.PitchStart = in.i16();
    r.Ch1FreqFinish = r.Ch2FreqFinish = in.f32();
    r.Ch1BriteFinish = in.u8();
    r.Ch2BriteFinish = in.u8();
    r.PitchFinish = in.i16();
    for (char& c : r.SegTime) c = static_cast<char>(in.u8());
    r.TimeCode = in.u8();
    r.Ch1FreqStartCode = r.Ch2FreqStartCode = in.u8();
    r.Ch1FreqFinishCode = r.Ch2FreqFinishCode = in.u8();
    r.Ch1BritePair = in.u8();
    r.Ch2BritePair = in.u8();
    r.PitchPair = in.u8();
    r.CodeBits = in.u8();
    r.OptFlagsA = in.u8();
    // Only bits 0 to 3 of the last two bytes are kept.
    r.OptFlagsB = in.u8() & 0x0F;
    r.KindFlags = in.u8() & 0x0F;
    return r;
}

// As many records as a session's 16-bit numbers can name.
constexpr std::uintmax_t kLargestOldSession = std::uintmax_t{32767} * kOldRecordSize;

// After re-coding only the channel 2 low frequency bits stay: no dual LFOs, no dual
// binaural beats, and a regular segment.
constexpr std::uint8_t kConvertedKindBits = 0x0C;

}  // namespace

// For example, 70 bytes is two records, while 0 and 36 bytes are refused. The upper bound of 32767
// records of 35 bytes keeps every record number within SegNum's 16 bits.
bool IsValidOldSessionLength(std::uintmax_t bytes) {
    return bytes >= kOldRecordSize && bytes % kOldRecordSize == 0 && bytes <= kLargestOldSession;
}

std::vector<SegmentRecord> ConvertOldSession(std::string_view bytes) {
    if (!IsValidOldSessionLength(bytes.size())) throw FileError(kCorruptFileText);
    // After the length check there are at most 32767 records, so the int cast fits.
    const int total = static_cast<int>(bytes.size() / kOldRecordSize);
    std::vector<SegmentRecord> records;
    records.reserve(static_cast<std::size_t>(total));
    for (int n = 1; n <= total; ++n) {
        SegmentRecord r = DecodeOldRecord(bytes.substr(static_cast<std::size_t>(n - 1) * kOldRecordSize, kOldRecordSize));
        // RecodeSegment sets SegNum to n and the first and last marks, and repacks the device
        // bytes. The mask after it leaves only KindFlags bits 2 and 3, whatever RecodeSegment did
        // with the record.
        RecodeSegment(r, n, total);
        r.KindFlags &= kConvertedKindBits;
        records.push_back(r);
    }
    return records;
}

std::filesystem::path ConvertedSessionPath(const std::filesystem::path& oldSession) {
    std::string text = oldSession.string();
    // For example, "dir/Song.lmo" becomes "dir/Song.Lm2". A text shorter than four characters is
    // kept whole before ".Lm2" is appended.
    if (text.size() >= 4) text.resize(text.size() - 4);
    return text + kNewSessionExtension;
}

// The new file is written only after the whole old session has been converted, so a conversion
// error leaves newSession untouched.
void ConvertOldSessionFile(const std::filesystem::path& oldSession, const std::filesystem::path& newSession) {
    // One byte past the largest old session is enough to call a longer file corrupt.
    WriteSession(newSession, ConvertOldSession(ReadFileStart(oldSession, kLargestOldSession + 1)));
}

MessageBoxText SkippedOldSessionMessage() {
    return {"File read ERROR!", {kCorruptFileText, "Session file will be skipped"}};
}

MessageBoxText OverwriteConvertedQuestion(std::string_view base) {
    return {"", {std::string(base), "File already exists !", "Do you wish to overwrite it?"}};
}

}  // namespace lumetra

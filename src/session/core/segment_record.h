// SPDX-License-Identifier: GPL-3.0-or-later
// One segment of a session: 33 bytes in editor units followed by the 12 bytes
// the device plays. Every segment file of the program is these records back to back.
// The fields keep the names the session file format gives them (SegNum, Ch1BriteStart, …):
// they are the column names and JSON keys of the exchange formats and the names the log and
// the listings print, so they stay as they are rather than following the program's naming.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lumetra {

inline constexpr int kRecordSize = 45;
inline constexpr int kDeviceCodeSize = 12;
inline constexpr int kDeviceCodeOffset = 33;
inline constexpr int kSegTimeSize = 7;
inline constexpr int kMaxSegments = 1600;

using RecordBytes = std::array<std::uint8_t, kRecordSize>;
using DeviceCode = std::array<std::uint8_t, kDeviceCodeSize>;

// Values of KindFlags AND 0x60.
enum class SegmentKind : std::uint8_t {
    Regular = 0x00,
    Biofeedback1 = 0x20,
    Biofeedback2 = 0x40,
    Supplemental = 0x60,
};

struct SegmentRecord {
    std::int16_t SegNum = 0;
    float Ch1FreqStart = 0;
    std::uint8_t Ch1BriteStart = 0;
    float Ch2FreqStart = 0;
    std::uint8_t Ch2BriteStart = 0;
    std::int16_t PitchStart = 0;
    float Ch1FreqFinish = 0;
    std::uint8_t Ch1BriteFinish = 0;
    float Ch2FreqFinish = 0;
    std::uint8_t Ch2BriteFinish = 0;
    std::int16_t PitchFinish = 0;
    std::array<char, kSegTimeSize> SegTime{' ', ' ', ' ', ' ', ' ', ' ', ' '};
    // The device code block, bytes 33 to 44.
    std::uint8_t TimeCode = 0;
    std::uint8_t Ch1FreqStartCode = 0;
    std::uint8_t Ch1FreqFinishCode = 0;
    std::uint8_t Ch1BritePair = 0;
    std::uint8_t Ch2BritePair = 0;
    std::uint8_t PitchPair = 0;
    std::uint8_t CodeBits = 0;
    std::uint8_t OptFlagsA = 0;
    std::uint8_t OptFlagsB = 0;
    std::uint8_t KindFlags = 0;
    std::uint8_t Ch2FreqStartCode = 0;
    std::uint8_t Ch2FreqFinishCode = 0;

    SegmentKind kind() const { return static_cast<SegmentKind>(KindFlags & 0x60); }
    // Bit 7 (the run mark) never stands in a session file, so < 32 means "regular".
    bool isRegular() const { return KindFlags < 32; }

    std::string segTimeText() const { return std::string(SegTime.begin(), SegTime.end()); }
    // Cut or space-padded to the seven stored characters.
    void setSegTime(std::string_view text);

    DeviceCode deviceCode() const;
    void setDeviceCode(const DeviceCode& code);

    bool operator==(const SegmentRecord&) const = default;
};

// The record's 45 bytes as the file holds them, written straight into `out`.
void EncodeRecordInto(const SegmentRecord& record, std::span<std::uint8_t, kRecordSize> out);
RecordBytes EncodeRecord(const SegmentRecord& record);
SegmentRecord DecodeRecord(std::span<const std::uint8_t, kRecordSize> bytes);

// The segment every new session is made of; its time text uses the given separator.
SegmentRecord DefaultSegment(char decimalSep);

const char* KindName(SegmentKind kind);

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// Derives the 12 device bytes of a segment from its editor values, and keeps a
// session's numbering and first/last-segment marks consistent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "segment_record.h"

namespace lumetra {

inline constexpr std::uint8_t kLastSegmentBit = 0x80;
inline constexpr std::uint8_t kLastSegmentMarks = 0x94;  // last segment, light and sound soft off
inline constexpr std::uint8_t kFirstSegmentMarks = 0x28;  // light and sound soft on

// The option bytes as the editor's check boxes set them.
struct OptionBits {
    std::uint8_t OptFlagsA = 0;
    std::uint8_t OptFlagsB = 0;
    std::uint8_t KindFlags = 0;  // bits 0 and 1 only
};

// Segment duration in tenths of a second from the stored time text: minutes before the
// colon, seconds after it, read with either decimal separator. A text without a colon
// counts as "0:15.0", the text PackSegmentBytes puts in its place.
double SegTimeTenths(const std::array<char, kSegTimeSize>& segTime);

// A frequency in Hz as the device's 9 bits of tenths: code byte and low bit.
struct FrequencyCode {
    std::uint8_t code = 0;
    bool lowBit = false;
};
FrequencyCode EncodeFrequency(float hz);

// Fills bytes 33 to 44 of `buffer` from its editor fields. With `fromControls` the option
// bytes come from the editor's check boxes; without, the stored option bytes are kept.
void PackSegmentBytes(SegmentRecord& buffer, const OptionBits* fromControls = nullptr);

struct RecodeOptions {
    bool preparingRun = false;    // segments sent to run keep their marks as they are
    bool suppressSoftOn = false;  // the caller keeps record 1's soft-on bits as stored
    bool forceSoftOn = false;     // this record becomes a first segment too
};

// Makes `record` record n of a session of `total` records.
void RecodeSegment(SegmentRecord& record, int n, int total, const RecodeOptions& options = {});

// Re-codes every record of a session, as opening and saving do.
void RecodeSession(std::vector<SegmentRecord>& records);

// The device's quantised duration of a regular segment in tenths; 0 for special ones.
long long DeviceTenths(const SegmentRecord& record);
// Running sums of DeviceTenths: sums[n] is the time of records 1 through n and sums[0] is 0.
// Only the sums from record `first` on are recomputed; those before it must stand.
void SumDeviceTenths(const std::vector<SegmentRecord>& records, int first,
                     std::vector<long long>& sums);
// "hh:mm:ss" of a sum of tenths.
std::string TrackTimeText(long long tenths);

}  // namespace lumetra

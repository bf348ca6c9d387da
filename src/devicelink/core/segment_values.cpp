// SPDX-License-Identifier: GPL-3.0-or-later
#include "segment_values.h"

namespace lumetra {
namespace {

using FlagNames = const char* const[8];

// Bits whose table entry is "" produce no name; names come out lowest bit first.
void AppendSet(std::vector<std::string>& names, std::uint8_t byte, FlagNames& table) {
    for (int bit = 0; bit < 8; ++bit) {
        if ((byte >> bit & 1) && *table[bit]) names.emplace_back(table[bit]);
    }
}

}  // namespace

SegmentEnds DecodeSegmentEnds(const SegmentRecord& r) {
    const auto tenths = [](std::uint8_t high, std::uint8_t flags, int lowBit) {
        // Frequency in tenths of a hertz: the code byte times 2 plus one low bit from `flags`. For
        // example, code 50 with the bit set gives 101, which is 10.1 Hz.
        return high * 2 + (flags >> lowBit & 1);
    };
    // Pitch: a 4-bit high part times 4 plus a 2-bit low part, in steps of 10 Hz. High 3 and low 2
    // give 140 Hz.
    const auto pitch = [](int high, int low) { return (high * 4 + low) * 10; };
    SegmentEnds ends;
    ends.ch1 = {tenths(r.Ch1FreqStartCode, r.CodeBits, 2),
                tenths(r.Ch1FreqFinishCode, r.CodeBits, 3), r.Ch1BritePair & 0x0F,
                r.Ch1BritePair >> 4};
    ends.ch2 = {tenths(r.Ch2FreqStartCode, r.KindFlags, 2),
                tenths(r.Ch2FreqFinishCode, r.KindFlags, 3), r.Ch2BritePair & 0x0F,
                r.Ch2BritePair >> 4};
    // CodeBits holds, from bit 0 up: the duration scale (bits 0-1), channel 1's low frequency bits
    // (2 and 3), and the two 2-bit pitch low parts (4-5 and 6-7).
    ends.pitchStartHz = pitch(r.PitchPair & 0x0F, r.CodeBits >> 4 & 3);
    ends.pitchFinishHz = pitch(r.PitchPair >> 4, r.CodeBits >> 6);
    // Shifting by twice the scale multiplies by 4^scale. TimeCode 25 at scale 2 gives 400 tenths.
    ends.durationTenths = static_cast<long>(r.TimeCode) << (2 * (r.CodeBits & 3));
    return ends;
}

std::vector<std::string> SegmentFlagNames(const SegmentRecord& record) {
    static constexpr FlagNames kOptionsA = {
        "",           "",          "Snd Soft off", "Snd Soft on", "LF Soft off",
        "LF Soft on", "Bin. Beat", "last segment"};
    static constexpr FlagNames kOptionsB = {"LF Active",     "Snd Active",  "Sync",
                                            "Sound Mod.",    "Do Spcl LF1", "Do Spcl Snd",
                                            "No BioFd Ctrl", "Do Spcl LF2"};
    static constexpr FlagNames kKindFlags = {"Dual LFOs", "Dual B B", "", "",
                                             "",          "",         "", "run mark"};
    std::vector<std::string> names;
    AppendSet(names, record.OptFlagsA, kOptionsA);
    AppendSet(names, record.OptFlagsB, kOptionsB);
    AppendSet(names, record.KindFlags, kKindFlags);
    return names;
}

}  // namespace lumetra

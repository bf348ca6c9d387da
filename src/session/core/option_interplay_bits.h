// SPDX-License-Identifier: GPL-3.0-or-later
// The segment buffer's option check boxes chkSegCtrl(0..14) and the record bits they stand for.
#pragma once

#include <cstdint>

#include "segment_record.h"

namespace lumetra {

inline constexpr int kOptionBoxCount = 15;
inline constexpr int kSoundTableCount = 4;
inline constexpr std::uint8_t kSoundTableMask = 0x03;

enum OptionBox : int {
    kLightActive = 0,
    kLightSoftOn = 1,
    kLightSoftOff = 2,
    kSync = 3,
    kSoundActive = 4,
    kSoundSoftOn = 5,
    kSoundSoftOff = 6,
    kBinBeat = 7,
    kSoundMod = 8,
    kDualLfos = 9,
    kDualBinBeats = 10,
    kSpecialLfo1 = 11,
    kSpecialSound = 12,
    kNoBioFdCtrl = 13,
    kSpecialLfo2 = 14,
};

enum class OptionByte { OptFlagsA, OptFlagsB, KindFlags };

struct OptionBit {
    OptionByte byte;
    std::uint8_t mask;
};

// Box index 0 to 14.
OptionBit OptionBitOf(int box);

bool IsSoftOnBox(int box);
bool IsSoftOffBox(int box);

std::uint8_t& OptionByteOf(SegmentRecord& record, OptionByte byte);
bool HasOptionBit(const SegmentRecord& record, int box);
void SetOptionBit(SegmentRecord& record, int box, bool on);

}  // namespace lumetra

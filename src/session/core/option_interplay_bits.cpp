// SPDX-License-Identifier: GPL-3.0-or-later
#include "option_interplay_bits.h"

#include <array>

namespace lumetra {

namespace {

constexpr std::array<OptionBit, kOptionBoxCount> kBits{{
    {OptionByte::OptFlagsB, 0x01},  // light "Active"
    {OptionByte::OptFlagsA, 0x20},  // light "Soft on"
    {OptionByte::OptFlagsA, 0x10},  // light "Soft off"
    {OptionByte::OptFlagsB, 0x04},  // "Sync"
    {OptionByte::OptFlagsB, 0x02},  // sound "Active"
    {OptionByte::OptFlagsA, 0x08},  // sound "Soft on"
    {OptionByte::OptFlagsA, 0x04},  // sound "Soft off"
    {OptionByte::OptFlagsA, 0x40},  // "Bin. Beat"
    {OptionByte::OptFlagsB, 0x08},  // "Sound Mod."
    {OptionByte::KindFlags, 0x01},  // "Dual LFOs"
    {OptionByte::KindFlags, 0x02},  // "Dual B B"
    {OptionByte::OptFlagsB, 0x10},  // "Do Spcl LF1"
    {OptionByte::OptFlagsB, 0x20},  // "Do Spcl Snd"
    {OptionByte::OptFlagsB, 0x40},  // "No BioFd Ctrl"
    {OptionByte::OptFlagsB, 0x80},  // "Do Spcl LF2"
}};

}  // namespace

OptionBit OptionBitOf(int box) { return kBits.at(static_cast<std::size_t>(box)); }

bool IsSoftOnBox(int box) { return box == kLightSoftOn || box == kSoundSoftOn; }
bool IsSoftOffBox(int box) { return box == kLightSoftOff || box == kSoundSoftOff; }

std::uint8_t& OptionByteOf(SegmentRecord& record, OptionByte byte) {
    switch (byte) {
        case OptionByte::OptFlagsA: return record.OptFlagsA;
        case OptionByte::OptFlagsB: return record.OptFlagsB;
        case OptionByte::KindFlags: break;
    }
    return record.KindFlags;
}

bool HasOptionBit(const SegmentRecord& record, int box) {
    SegmentRecord copy = record;
    OptionBit bit = OptionBitOf(box);
    return (OptionByteOf(copy, bit.byte) & bit.mask) != 0;
}

void SetOptionBit(SegmentRecord& record, int box, bool on) {
    OptionBit bit = OptionBitOf(box);
    std::uint8_t& value = OptionByteOf(record, bit.byte);
    value = on ? static_cast<std::uint8_t>(value | bit.mask)
               : static_cast<std::uint8_t>(value & ~bit.mask);
}

}  // namespace lumetra

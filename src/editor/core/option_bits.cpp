#include "option_bits.h"

namespace lumetra {
namespace {

enum class OptionByte { A, B, Kind };

struct CheckBit {
    OptionByte byte;
    std::uint8_t mask;
};

// Indexed by check box.
constexpr std::array<CheckBit, kSegCtrlCount> kCheckBits{{
    {OptionByte::B, 0x01},     // "Active" (light)
    {OptionByte::A, 0x20},     // "Soft on" (light)
    {OptionByte::A, 0x10},     // "Soft off" (light)
    {OptionByte::B, 0x04},     // "Sync"
    {OptionByte::B, 0x02},     // "Active" (sound)
    {OptionByte::A, 0x08},     // "Soft on" (sound)
    {OptionByte::A, 0x04},     // "Soft off" (sound)
    {OptionByte::A, 0x40},     // "Bin. Beat"
    {OptionByte::B, 0x08},     // "Sound Mod."
    {OptionByte::Kind, 0x01},  // "Dual LFOs"
    {OptionByte::Kind, 0x02},  // "Dual B B"
    {OptionByte::B, 0x10},     // "Do Spcl LF1"
    {OptionByte::B, 0x20},     // "Do Spcl Snd"
    {OptionByte::B, 0x40},     // "No BioFd Ctrl"
    {OptionByte::B, 0x80},     // "Do Spcl LF2"
}};

constexpr std::uint8_t kSoundTableMask = 0x03;

std::uint8_t& ByteOf(OptionBits& bits, OptionByte byte) {
    switch (byte) {
        case OptionByte::A: return bits.OptFlagsA;
        case OptionByte::B: return bits.OptFlagsB;
        default: return bits.KindFlags;
    }
}

}  // namespace

OptionBits OptionBitsFromChecks(const SegCtrlChecks& chkSegCtrl, int soundTable,
                                bool isLastSegment) {
    OptionBits bits;
    bits.OptFlagsA = static_cast<std::uint8_t>(soundTable & kSoundTableMask);
    if (isLastSegment) bits.OptFlagsA |= kLastSegmentBit;
    for (int i = 0; i < kSegCtrlCount; ++i)
        if (chkSegCtrl[i]) ByteOf(bits, kCheckBits[i].byte) |= kCheckBits[i].mask;
    return bits;
}

OptionChecks ChecksFromOptionBits(const OptionBits& bits) {
    OptionChecks checks;
    OptionBits copy = bits;
    checks.soundTable = bits.OptFlagsA & kSoundTableMask;
    for (int i = 0; i < kSegCtrlCount; ++i)
        checks.chkSegCtrl[i] = (ByteOf(copy, kCheckBits[i].byte) & kCheckBits[i].mask) != 0;
    return checks;
}

}  // namespace lumetra

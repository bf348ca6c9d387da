/*
 * Translates between the segment buffer's option check boxes plus its sound table choice and a
 * segment's option bytes. Building puts the sound table index and the last-segment bit into
 * OptFlagsA, then ORs each checked box's mask into the byte OptionBitOf names. Reading tests those
 * same masks and takes back the sound table bits.
 */
#include "option_bits.h"

namespace lumetra {
namespace {

// Any byte other than OptFlagsA and OptFlagsB resolves to KindFlags.
std::uint8_t& ByteOf(OptionBits& bits, OptionByte byte) {
    switch (byte) {
        case OptionByte::OptFlagsA: return bits.OptFlagsA;
        case OptionByte::OptFlagsB: return bits.OptFlagsB;
        default: return bits.KindFlags;
    }
}

}  // namespace

OptionBits OptionBitsFromChecks(const OptionBoxValues& optionBoxes, int soundTable,
                                bool isLastSegment) {
    OptionBits bits;
    bits.OptFlagsA = static_cast<std::uint8_t>(soundTable & kSoundTableMask);
    if (isLastSegment) bits.OptFlagsA |= kLastSegmentBit;
    for (int box = 0; box < kOptionBoxCount; ++box) {
        if (!optionBoxes[box]) continue;
        const OptionBit bit = OptionBitOf(box);
        ByteOf(bits, bit.byte) |= bit.mask;
    }
    return bits;
}

OptionChecks ChecksFromOptionBits(const OptionBits& bits) {
    OptionChecks checks;
    // ByteOf takes a non-const reference, so the const input is read through a copy.
    OptionBits copy = bits;
    checks.soundTable = bits.OptFlagsA & kSoundTableMask;
    for (int box = 0; box < kOptionBoxCount; ++box) {
        const OptionBit bit = OptionBitOf(box);
        checks.optionBoxes[box] = (ByteOf(copy, bit.byte) & bit.mask) != 0;
    }
    return checks;
}

}  // namespace lumetra

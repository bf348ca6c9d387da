// SPDX-License-Identifier: GPL-3.0-or-later
#include "option_boxes.h"

namespace lumetra {
namespace {

// Every OptionByte that is neither flag byte maps to KindFlags.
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
    // Copied because ByteOf needs a mutable record.
    OptionBits copy = bits;
    checks.soundTable = bits.OptFlagsA & kSoundTableMask;
    for (int box = 0; box < kOptionBoxCount; ++box) {
        const OptionBit bit = OptionBitOf(box);
        checks.optionBoxes[box] = (ByteOf(copy, bit.byte) & bit.mask) != 0;
    }
    return checks;
}

// Each rule reads enabled states written by the steps before it, so the order of steps matters.
OptionControls ApplyOptionInterplay(OptionControls c) {
    const bool lights = c.checked[kLightActive];
    for (int box : {kLightSoftOn, kLightSoftOff, kDualLfos, kSpecialLfo1, kSpecialLfo2}) c.enabled[box] = lights;

    // The sound row's "Soft on" is not among these: it stays available without sound.
    const bool sound = c.checked[kSoundActive];
    for (int box : {kSpecialSound, kSoundSoftOff, kBinBeat, kSoundMod, kDualBinBeats}) c.enabled[box] = sound;
    c.soundTablesEnabled = sound;

    auto on = [&c](int box) { return c.enabled[box] && c.checked[box]; };
    // This overrides the sound loop above. Because on() also requires the box to be enabled, dual
    // bin beats need sound active and bin beats checked.
    c.enabled[kDualBinBeats] = on(kBinBeat);
    // The channel 2 frequency fields stay editable only while a dual mode is in effect.
    c.ch2FreqEnabled = on(kDualLfos) || on(kDualBinBeats);
    // Sync needs lights or sound active, and is withheld while dual LFOs are in effect.
    c.enabled[kSync] = (lights || sound) && !on(kDualLfos);
    return c;
}

}  // namespace lumetra

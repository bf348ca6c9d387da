// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "session/core/biofeedback_block.h"
#include "support/hex_bytes.h"

namespace lumetra {
namespace {

using F = BiofeedbackFunction;
using S = SensitivityRow;

// Every row in range with whole-Hz rates and pitches in tens: no low-order bits set.
BiofeedbackSettings Plain() {
    BiofeedbackSettings s;
    s[F::Lfo1] = {0, 80, 40};
    s[F::Lf1Brightness] = {0, 15, 15};
    s[F::Lfo2] = {0, 40, 80};
    s[F::Lf2Brightness] = {0, 15, 15};
    s[F::Pitch] = {0, 40, 40};
    s[F::Volume] = {0, 15, 15};
    s[F::MasterBrightness] = {0, 15, 15};
    s[F::SoundTableFade] = {0, 1, 4};
    return s;
}

// Several fields are changed from Plain() at once, and each expectation reads only the byte or the
// masked bits that one change lands in. The last expectation shows that bytes 0, 12, 19 and 20
// stay zero for these settings.
TEST(BiofeedbackBlock, CodingExamples) {
    BiofeedbackSettings s = Plain();
    s[F::Lfo1].start = 125;  // 12.5 Hz
    s[F::Lf1Brightness] = {1, 3, 12};
    s[F::Pitch].sensor = 4;
    s.sensitivity(S::Edr1) = SensitivityCode(15);
    s.sensitivity(S::Edr2) = SensitivityCode(106);
    s.sensitivity(S::Temp1) = SensitivityCode(26);
    s.sensitivity(S::Temp2) = SensitivityCode(432);
    s.control(AdditionalControl::DualLfos) = true;
    // This replaces the sensor 0 that Plain() set for LFO 1. The name lookup gives the same code
    // the Sensors tests pair with "EDR 1", which is 1.
    s[F::Lfo1].sensor = SensorCode("EDR 1");
    const BiofeedbackBlock b = EncodeBiofeedback(s);
    EXPECT_EQ(b[1], 62);
    // Only the two bits under the 0x0C mask are checked, so other fields that share byte 6 cannot
    // affect this expectation.
    EXPECT_EQ(b[6] & 0x0C, 0x04);
    EXPECT_EQ(b[3], 0xC3);
    EXPECT_EQ(b[13], 0x41);
    EXPECT_EQ(b[14], 0x01);  // LF #1 brightness on EDR 1
    EXPECT_EQ(b[17], 0x70);
    EXPECT_EQ(b[18], 0xC2);
    EXPECT_EQ(b[9], 0x21);
    EXPECT_EQ(b[21], 0x40);
    EXPECT_EQ(b[0] | b[12] | b[19] | b[20], 0);
}

// Plain() keeps the low-order bits clear. These pitch and LFO 2 values set them, so the test shows
// where the remainders go, as the byte 6 comment traces for the pitches.
TEST(BiofeedbackBlock, PitchAndLfoTwoBits) {
    BiofeedbackSettings s = Plain();
    s[F::Pitch] = {0, 150, 600};
    s[F::Lfo2] = {0, 123, 501};  // 12.3 Hz, and a finish beyond 50 Hz coded as 50
    const BiofeedbackBlock b = EncodeBiofeedback(s);
    EXPECT_EQ(b[5], 0xF3);
    EXPECT_EQ(b[6], 0x30);  // 150: 15 mod 4 = 3; 600: 60 mod 4 = 0
    // Byte 10 matches the start of 123 tenths halved with the odd tenth dropped, 61. Byte 11
    // matches the finish capped at 500 tenths and halved, 250.
    EXPECT_EQ(b[10], 61);
    EXPECT_EQ(b[11], 250);
    EXPECT_EQ(b[9], 0x24);
}

// Switching on one additional control must set exactly its own bit, leave every other byte of the
// block as it was, and survive a decode.
TEST(BiofeedbackBlock, AdditionalControlsAndSoundTable) {
    struct Case {
        AdditionalControl control;
        int byte;
        std::uint8_t bit;
    };
    for (const Case c : {Case{AdditionalControl::DualBBs, 9, 0x02},
                         Case{AdditionalControl::DualLfos, 9, 0x01},
                         Case{AdditionalControl::SoundModulation, 8, 0x08},
                         Case{AdditionalControl::Sync, 8, 0x04},
                         Case{AdditionalControl::Recalibrate, 21, 0x01},
                         Case{AdditionalControl::BinauralBeats, 7, 0x40}}) {
        BiofeedbackSettings s = Plain();
        const BiofeedbackBlock off = EncodeBiofeedback(s);
        s.control(c.control) = true;
        BiofeedbackBlock on = EncodeBiofeedback(s);
        EXPECT_EQ(on[c.byte], off[c.byte] | c.bit) << AdditionalControlCaption(c.control);
        // Putting the expected byte back to its off value lets the whole-block comparison below
        // prove that no other byte moved.
        on[c.byte] = off[c.byte];
        EXPECT_EQ(on, off) << AdditionalControlCaption(c.control);
        EXPECT_EQ(DecodeBiofeedback(EncodeBiofeedback(s)).additional, s.additional);
    }
    // Binaural beats stay on so that byte 7 carries its 0x40 bit next to the table number: 0x40 |
    // 3 gives 0x43.
    BiofeedbackSettings s = Plain();
    s.soundTable = 3;
    s.control(AdditionalControl::BinauralBeats) = true;
    EXPECT_EQ(EncodeBiofeedback(s)[7], 0x43);
    s.soundTable = 9;  // beyond "Table4": the last table
    // Table 9 gives the same byte as table 3, so the number is capped at the last table rather
    // than masked (9 & 3 would give 0x41).
    EXPECT_EQ(EncodeBiofeedback(s)[7], 0x43);
}

// Every code up to the sensor count maps to its name and back. Codes past the list are named
// "none", and an unknown name gives code 0.
TEST(Sensors, NamesAndCodes) {
    const char* names[] = {"none", "EDR 1", "EDR 2", "Temp 1", "Temp 2", "HB 1", "HB 2"};
    // The names array must keep pace with kBiofeedbackSensorCount, or this loop indexes past its
    // seven entries.
    for (std::uint8_t code = 0; code < kBiofeedbackSensorCount; ++code) {
        EXPECT_STREQ(SensorName(code), names[code]);
        EXPECT_EQ(SensorCode(names[code]), code);
    }
    EXPECT_STREQ(SensorName(7), "none");
    EXPECT_STREQ(SensorName(15), "none");
    EXPECT_EQ(SensorCode("EDR 3"), 0);
}

// Each row takes every sensor code while the row four places on takes the mirrored code 6 - code.
// Two rows therefore differ at once, and a swapped or shared nibble would break the round trip.
TEST(Sensors, EveryCodeInEveryRowRoundTrips) {
    for (int row = 0; row < kBiofeedbackFunctionCount; ++row) {
        for (std::uint8_t code = 0; code < kBiofeedbackSensorCount; ++code) {
            BiofeedbackSettings s = Plain();
            s.rows[row].sensor = code;
            // The modulus 8 assumes eight function rows, the same eight rows Plain() fills.
            s.rows[(row + 4) % 8].sensor = static_cast<std::uint8_t>(6 - code);
            EXPECT_EQ(DecodeBiofeedback(EncodeBiofeedback(s)), s) << row << " " << int(code);
        }
    }
}

// In the coding example, byte 13 read 0x41 with LFO 1 on sensor 1 and pitch on sensor 4. Storing
// 0x9F therefore puts codes 15 and 9 into those two places. Decoding turns both into 0, and
// encoding an out-of-range sensor 12 leaves byte 14 at 0.
TEST(Sensors, CodesBeyondSixAreNone) {
    BiofeedbackBlock b = EncodeBiofeedback(Plain());
    b[13] = 0x9F;
    const BiofeedbackSettings s = DecodeBiofeedback(b);
    EXPECT_EQ(s[F::Lfo1].sensor, 0);
    EXPECT_EQ(s[F::Pitch].sensor, 0);
    BiofeedbackSettings bad = Plain();
    bad[F::Volume].sensor = 12;
    EXPECT_EQ(EncodeBiofeedback(bad)[14], 0x00);
}

// Each offered sensitivity value has a ladder code and comes back exactly from it. The loop then
// checks that every code up to kSensitivityCodeMax, inclusive, survives the trip from code to
// value and back.
TEST(Sensitivity, CodesOfTheOfferedValues) {
    const std::pair<int, int> examples[] = {{15, 0}, {26, 2}, {106, 7}, {186, 9}, {432, 12},
                                            {1000, 15}};
    for (auto [value, code] : examples) {
        EXPECT_EQ(SensitivityCode(value), code) << value;
        EXPECT_EQ(SensitivityValue(static_cast<std::uint8_t>(code)), value) << code;
    }
    for (std::uint8_t k = 0; k <= kSensitivityCodeMax; ++k)
        EXPECT_EQ(SensitivityCode(SensitivityValue(k)), k);
}

// Values below the first rung, including zero, negatives and NaN, give code 0. Values above the
// top rung, including infinity, give code 15.
TEST(Sensitivity, ValuesOutsideTheLadderAreLimited) {
    EXPECT_EQ(SensitivityCode(1), 0);
    EXPECT_EQ(SensitivityCode(0), 0);
    EXPECT_EQ(SensitivityCode(-5), 0);
    EXPECT_EQ(SensitivityCode(std::nan("")), 0);
    EXPECT_EQ(SensitivityCode(5000), 15);
    EXPECT_EQ(SensitivityCode(std::numeric_limits<double>::infinity()), 15);
}

// Each sensitivity code must survive the split into the two segment records. The neighbouring row
// holds the mirrored code so that rows cannot be confused.
TEST(Sensitivity, EveryCodeOfEveryRowRoundTripsThroughThePair) {
    for (int row = 0; row < kSensitivityCount; ++row) {
        for (std::uint8_t k = 0; k <= kSensitivityCodeMax; ++k) {
            BiofeedbackSettings s = Plain();
            s.sensitivityCodes[row] = k;
            s.sensitivityCodes[(row + 1) % kSensitivityCount] =
                static_cast<std::uint8_t>(kSensitivityCodeMax - k);
            // The pair is numbered from 4. LoadBiofeedback must rebuild settings equal to the
            // input from the two records alone.
            const auto [first, second] = BiofeedbackRecords(s, 4);
            EXPECT_EQ(LoadBiofeedback(first, second), s) << row << " " << int(k);
        }
    }
}

TEST(BiofeedbackBlock, DecodesTheBuiltInControllerBytes) {
    const auto bytes = test::Hex(
        "00 0F 1E 5F F3 62 60 68 0F 83 3C 19 00 11 01 02 02 55 3C 47 00 C0 FF FF");
    // The block starts zeroed and the parsed bytes are copied over its front. This needs the block
    // to hold at least as many bytes as the hex string.
    BiofeedbackBlock block{};
    std::copy(bytes.begin(), bytes.end(), block.begin());
    const BiofeedbackSettings s = DecodeBiofeedback(block);
    // startValue and finishValue give hertz as doubles, while indexing a row gives its raw sensor,
    // start and finish.
    EXPECT_DOUBLE_EQ(s.startValue(F::Lfo1), 3.0);
    EXPECT_DOUBLE_EQ(s.finishValue(F::Lfo1), 6.0);
    EXPECT_EQ(s[F::Lf1Brightness], (BiofeedbackRow{1, 15, 5}));
    EXPECT_DOUBLE_EQ(s.startValue(F::Lfo2), 12.0);
    EXPECT_DOUBLE_EQ(s.finishValue(F::Lfo2), 5.0);
    EXPECT_EQ(s[F::Pitch], (BiofeedbackRow{1, 100, 250}));
    EXPECT_EQ(s[F::Volume], (BiofeedbackRow{0, 15, 15}));
    EXPECT_EQ(s[F::MasterBrightness].sensor, 0);
    EXPECT_EQ(s.sensitivity(S::Edr1), 5);
    EXPECT_EQ(s.sensitivity(S::Temp2), 3);
    EXPECT_EQ(s.soundTable, 0);
    EXPECT_TRUE(s.control(AdditionalControl::DualLfos));
    EXPECT_TRUE(s.control(AdditionalControl::DualBBs));
    EXPECT_TRUE(s.control(AdditionalControl::BinauralBeats));
    EXPECT_FALSE(s.control(AdditionalControl::Recalibrate));
    const BiofeedbackBlock recoded = EncodeBiofeedback(s);
    EXPECT_EQ(recoded[9], 0x23);  // the kind bits stand, whatever the stored byte held
    EXPECT_EQ(recoded[21], 0x40);
}

// Every row gets a distinct sensor and values, so each expectation below can tie one editor field
// of the two records to one setting.
TEST(BiofeedbackRecords, CarryTheEditorFieldsAndRoundTrip) {
    BiofeedbackSettings s = Plain();
    s[F::Lfo1] = {1, 125, 37};
    s[F::Lf1Brightness] = {2, 3, 12};
    s[F::Lfo2] = {3, 500, 5};
    s[F::Pitch] = {4, 600, 270};
    s[F::Volume] = {5, 2, 9};
    s[F::MasterBrightness] = {6, 14, 1};
    s[F::SoundTableFade].sensor = 2;
    s.sensitivityCodes = {1, 2, 3, 13, 14, 15};
    s.soundTable = 2;
    s.control(AdditionalControl::Sync) = true;

    const auto [first, second] = BiofeedbackRecords(s, 7);
    EXPECT_EQ(first.SegNum, 7);
    EXPECT_EQ(second.SegNum, 8);
    EXPECT_EQ(first.segTimeText(), "BF Seg1");
    EXPECT_EQ(second.segTimeText(), "BF Seg2");
    EXPECT_EQ(first.kind(), SegmentKind::Biofeedback1);
    EXPECT_EQ(second.kind(), SegmentKind::Biofeedback2);
    EXPECT_FLOAT_EQ(first.Ch1FreqStart, 12.5f);
    EXPECT_FLOAT_EQ(first.Ch1FreqFinish, 3.7f);
    EXPECT_FLOAT_EQ(first.Ch2FreqStart, 50.0f);
    // This is the same pair byte as byte 3 in the coding example: finish 12 in the high nibble and
    // start 3 in the low one.
    EXPECT_EQ(first.Ch1BritePair, 0xC3);
    EXPECT_EQ(first.PitchStart, 600);
    EXPECT_EQ(first.PitchFinish, 270);
    // The second record carries volume's start of 2 and master brightness's finish of 1 in its
    // brightness fields.
    EXPECT_EQ(second.Ch1BriteStart, 2);
    EXPECT_EQ(second.Ch2BriteFinish, 1);
    EXPECT_FLOAT_EQ(second.Ch2FreqStart, 20);   // EDR 1
    EXPECT_FLOAT_EQ(second.Ch1FreqStart, 26);   // Temp 1
    EXPECT_FLOAT_EQ(second.Ch2FreqFinish, 571);  // EDR 2
    EXPECT_FLOAT_EQ(second.Ch1FreqFinish, 756);  // Temp 2
    EXPECT_EQ(second.PitchStart, 35);            // HB 1
    EXPECT_EQ(second.PitchFinish, 1000);         // HB 2

    // Passing both records through the on-disk record form shows that the fields survive a save as
    // well as the split.
    const auto loaded = LoadBiofeedback(DecodeRecord(EncodeRecord(first)),
                                        DecodeRecord(EncodeRecord(second)));
    EXPECT_EQ(loaded, s);
}

// For the second record, BiofeedbackPairStart gives the number one before its own. It gives none
// when that would be record 0 or when the record is not part of a pair. LoadBiofeedback accepts
// only a first record followed by a second.
TEST(BiofeedbackRecords, PairStartAndBrokenPairs) {
    const auto [first, second] = BiofeedbackRecords(Plain(), 1);
    EXPECT_EQ(BiofeedbackPairStart(first, 5), 5);
    EXPECT_EQ(BiofeedbackPairStart(second, 6), 5);
    EXPECT_EQ(BiofeedbackPairStart(second, 1), std::nullopt);
    EXPECT_EQ(BiofeedbackPairStart(DefaultSegment('.'), 3), std::nullopt);

    EXPECT_TRUE(LoadBiofeedback(first, second));
    EXPECT_FALSE(LoadBiofeedback(second, second));
    EXPECT_FALSE(LoadBiofeedback(first, first));
    EXPECT_FALSE(LoadBiofeedback(DefaultSegment('.'), second));
    EXPECT_FALSE(LoadBiofeedback(first, DefaultSegment('.')));
}

}  // namespace
}  // namespace lumetra

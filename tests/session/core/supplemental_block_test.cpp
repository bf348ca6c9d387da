// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <gtest/gtest.h>

#include "session/core/supplemental_block.h"

namespace lumetra {
namespace {

using P = SupplementalParameter;

// One table row: the rate parameter and slider position to encode, the active flag, and the two
// bytes the encoder must produce, high byte first.
struct RateCase {
    P parameter;
    int position;
    bool active;
    std::uint8_t high, low;
};

class RateCoding : public ::testing::TestWithParam<RateCase> {};

// EncodeRate returns the two device bytes for one rate, and each byte is checked on its own so a
// failure names the wrong one.
TEST_P(RateCoding, GivesTheDeviceBytes) {
    const RateCase c = GetParam();
    const auto bytes = EncodeRate(c.parameter, c.position, c.active);
    EXPECT_EQ(bytes[0], c.high);
    EXPECT_EQ(bytes[1], c.low);
}

// The Lfo1 and Lfo2 rows at position 1000 differ only in the active flag, and their expected high
// bytes 0xAA and 0x2A differ only in bit 0x80, which is where that flag goes.
INSTANTIATE_TEST_SUITE_P(
    Examples, RateCoding,
    ::testing::Values(RateCase{P::Lfo1, 20, true, 0xF6, 0x66},    // 0.2 Hz: exponent held at 7
                      RateCase{P::Lfo1, 1000, true, 0xAA, 0x00},  // 10 Hz
                      RateCase{P::Lfo2, 1000, false, 0x2A, 0x00},
                      RateCase{P::Pitch, 1500, true, 0xA9, 0x60},  // pitch 150
                      RateCase{P::Lfo1, 5110, true, 0x8C, 0xC6},   // 51.1 Hz: e = 0
                      RateCase{P::Pitch, 9999, false, 0x0F, 0xA0}));  // 999.9: M = 4000

// Every slider position codes within the 12-bit mantissa and 3-bit exponent and decodes to
// its value within half a mantissa step.
TEST(RateCoding, EveryPositionFitsAndDecodesBack) {
    // Only Lfo1 and Pitch are walked, each over its own slider range with both ends included.
    for (P p : {P::Lfo1, P::Pitch}) {
        const SliderRange range = SupplementalSliderRange(p);
        for (int pos = range.minimum; pos <= range.maximum; ++pos) {
            const auto bytes = EncodeRate(p, pos, false);
            // With the active flag off, bit 0x80 of the high byte must stay clear, so shifting
            // right by four leaves just the three exponent bits.
            ASSERT_EQ(bytes[0] & 0x80, 0) << pos;
            const int e = bytes[0] >> 4;
            // Decoding mantissa 1 at the same exponent gives the size of one mantissa step there,
            // so the tolerance follows the step size at that exponent; the extra 1e-9 absorbs
            // floating-point rounding.
            const double step = DecodeRate(p, static_cast<std::uint8_t>(e << 4), 1);
            ASSERT_NEAR(DecodeRate(p, bytes[0], bytes[1]), range.valueAt(pos), step / 2 + 1e-9)
                << pos;
            // From 0.25 upward the mantissa must have its top bit (2048) set; below that the
            // exponent can run out, as in the 0.2 Hz row above, where it is held at its limit.
            if (range.valueAt(pos) >= 0.25) {
                ASSERT_GE((bytes[0] & 0x0F) * 256 + bytes[1], 2048) << pos;
            }
        }
    }
}

// Slider position and stored code run in opposite directions, position 0 being code 5 and position
// 5 code 0; RatioSliderPosition undoes RatioCode, and RatioText uses the separator it is given.
TEST(Ratio, SliderCodesAndTexts) {
    const char* texts[] = {"0,5", "0,67", "0,75", "1,33", "1,5", "2"};
    for (int pos = 0; pos <= 5; ++pos) {
        EXPECT_EQ(RatioCode(pos), 5 - pos);
        EXPECT_EQ(RatioSliderPosition(RatioCode(pos)), pos);
        EXPECT_EQ(RatioText(RatioCode(pos), ','), texts[pos]);
    }
    EXPECT_EQ(RatioText(9, '.'), "0.5");  // a code beyond the table shows as the last one
    // A code beyond the table likewise maps back to slider position 0.
    EXPECT_EQ(RatioSliderPosition(9), 0);
}

// Settings with every parameter active and a non-default value for each, shared by the block,
// label and record tests.
SupplementalSettings AllActive() {
    SupplementalSettings s;
    s.active.fill(true);
    s[P::Lfo1] = 783;
    s[P::Lfo2] = 1566;
    s[P::Pitch] = 2732;
    s[P::Volume] = 200;
    s[P::Brightness] = 192;
    // Ratio slider 4 is stored as code 1 (5 minus 4), which the byte-8 check below expects.
    s[P::Ratio] = 4;
    s.monoColourAllowed = true;
    return s;
}

// Default settings have no parameter active, giving 0x60 in byte 9; allowing mono colour adds
// 0x08.
TEST(SupplementalBlock, ByteNineCarriesFlagsAndKind) {
    SupplementalSettings inactive;
    EXPECT_EQ(EncodeSupplemental(inactive)[9], 0x60);
    inactive.monoColourAllowed = true;
    EXPECT_EQ(EncodeSupplemental(inactive)[9], 0x68);

    const SupplementalData data = EncodeSupplemental(AllActive());
    // Volume and brightness go into bytes 6 and 7 as their plain positions, byte 8 holds the ratio
    // code, and bytes 10 and 11 stay zero.
    EXPECT_EQ(data[6], 200);
    EXPECT_EQ(data[7], 192);
    EXPECT_EQ(data[8], 1);
    EXPECT_EQ(data[9], 0x6F);
    EXPECT_EQ(data[10], 0);
    EXPECT_EQ(data[11], 0);
    // Bytes 0, 2 and 4 are the high bytes of the three rates, each with its active bit set.
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(data[2 * k] & 0x80) << k;
}

TEST(SupplementalBlock, RatioSliderZeroStoresCodeFive) {
    SupplementalSettings s;
    s[P::Ratio] = 0;
    EXPECT_EQ(EncodeSupplemental(s)[8], 5);
    EXPECT_EQ(s.text(P::Ratio, '.'), "0.5");
}

// Positions outside a slider range are clamped to its ends rather than rejected.
TEST(SupplementalBlock, OutOfRangePositionsAreCodedAtTheRangeEnds) {
    SupplementalSettings s;
    s[P::Lfo1] = -7;
    s[P::Pitch] = 20000;
    s[P::Volume] = 300;
    const SupplementalData data = EncodeSupplemental(s);
    // The rate is inactive here, so this is the 0.2 Hz high byte 0xF6 without its 0x80 flag.
    EXPECT_EQ(data[0], 0x76);  // 0.2 Hz
    EXPECT_EQ(data[4], 0x0F);  // 999.9
    // Volume 300 saturates at 255, the largest byte value.
    EXPECT_EQ(data[6], 255);
}

// Both a fully active set and an all-inactive one survive encode then decode; ratio 2 in the
// inactive set shows the ratio code is restored even with no parameter active.
TEST(SupplementalBlock, DecodeOfEncodeKeepsEverySetting) {
    const SupplementalSettings s = AllActive();
    EXPECT_EQ(DecodeSupplemental(EncodeSupplemental(s)), s);
    SupplementalSettings none;
    none[P::Ratio] = 2;
    EXPECT_EQ(DecodeSupplemental(EncodeSupplemental(none)), none);
}

TEST(SupplementalBlock, LabelTexts) {
    const SupplementalSettings s = AllActive();
    // Lfo positions are hundredths and pitch positions tenths of the shown value; volume shows its
    // position as is, and the ratio shows its table text.
    EXPECT_EQ(s.text(P::Lfo1, ','), "7,83");
    EXPECT_EQ(s.text(P::Pitch, '.'), "273.2");
    EXPECT_EQ(s.text(P::Volume, '.'), "200");
    EXPECT_EQ(s.text(P::Ratio, '.'), "1.5");
}

// SupplementalRecord wraps the settings in file record 12; the trip through EncodeRecord and
// DecodeRecord must keep the kind, the device bytes and the rates in the editor's float fields.
TEST(SupplementalRecord, RoundTripsThroughTheFileRecord) {
    const SupplementalSettings s = AllActive();
    const SegmentRecord record = DecodeRecord(EncodeRecord(SupplementalRecord(s, 12)));
    EXPECT_EQ(record.SegNum, 12);
    EXPECT_EQ(record.kind(), SegmentKind::Supplemental);
    EXPECT_FALSE(record.isRegular());
    // A supplemental record is not regular and shows "SpclSeg" where a segment time would go.
    EXPECT_EQ(record.segTimeText(), "SpclSeg");
    // The float fields hold shown values: Lfo1 783 becomes 7.83, Lfo2 1566 15.66 and pitch 2732
    // 273.2.
    EXPECT_FLOAT_EQ(record.Ch1FreqStart, 7.83f);
    EXPECT_FLOAT_EQ(record.Ch2FreqStart, 15.66f);
    EXPECT_FLOAT_EQ(record.Ch1FreqFinish, 273.2f);
    EXPECT_EQ(record.PitchStart, 0);
    EXPECT_EQ(record.deviceCode(), EncodeSupplemental(s));
    EXPECT_EQ(LoadSupplemental(record), s);
}

// LoadSupplemental takes the rates from the float fields, not from the device bytes: 0.5 in
// Ch1FreqStart gives Lfo1 position 50.
TEST(SupplementalRecord, LoadingTakesRatesFromTheEditorFields) {
    SegmentRecord record = SupplementalRecord(AllActive(), 3);
    record.Ch1FreqStart = 0.5f;
    record.Ch1FreqFinish = std::nanf("");
    const auto loaded = LoadSupplemental(record);
    ASSERT_TRUE(loaded);
    EXPECT_EQ((*loaded)[P::Lfo1], 50);
    EXPECT_EQ((*loaded)[P::Pitch], 400);  // a NaN field loads as the lowest pitch
}

// KindFlags 0x00, 0x20 and 0x40 each mark a kind other than supplemental, so LoadSupplemental
// returns an empty result for every one.
TEST(SupplementalRecord, OtherKindsAreNotLoaded) {
    SegmentRecord record = SupplementalRecord(AllActive(), 3);
    for (std::uint8_t kind : {0x00, 0x20, 0x40}) {
        record.KindFlags = kind;
        EXPECT_FALSE(LoadSupplemental(record)) << int(kind);
    }
}

// SupplementalBlockDiffers compares only bytes 0 to 9 of the two device blocks, so a change to
// byte 11 or to an editor float field counts as no change, while toggling the mono-colour bit in
// byte 9 does.
TEST(SupplementalRecord, ChangeIsSeenOnlyInBlockBytesZeroToNine) {
    const SegmentRecord stored = SupplementalRecord(AllActive(), 3);
    SegmentRecord edited = stored;
    edited.Ch2FreqFinishCode = 9;  // byte 11
    edited.Ch1FreqStart = 1;
    EXPECT_FALSE(SupplementalBlockDiffers(stored, edited));
    edited.KindFlags ^= kMonoColourBit;  // byte 9
    EXPECT_TRUE(SupplementalBlockDiffers(stored, edited));
}

}  // namespace
}  // namespace lumetra

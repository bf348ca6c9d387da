// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "common/core/number_text.h"
#include "session/core/segment_coding.h"

namespace lumetra {
namespace {

// Starts from the default segment with a chosen time text. It also sets a chosen TimeCode, so a
// test can tell whether packing replaced the old code or kept it.
SegmentRecord WithTime(const char* segTime, std::uint8_t previousTimeCode = 0) {
    SegmentRecord r = DefaultSegment('.');
    r.setSegTime(segTime);
    r.TimeCode = previousTimeCode;
    return r;
}

// Tenths are minutes × 600 plus seconds × 10, with either '.' or ',' before the tenth. For
// example, "2:05.3" gives 2 × 600 + 5.3 × 10 = 1253. Leading spaces are allowed. Text that does
// not read as a number gives 0. Text with no colon reads as fifteen seconds.
TEST(SegmentTime, TextIsMinutesAndSecondsUnderEitherSeparator) {
    const struct {
        const char* text;
        double tenths;
    } cases[] = {
        {"2:05.3", 1253}, {" 0:20.0", 200}, {" 0:20,0", 200}, {"0:15,5", 155}, {"0:15.5", 155},
        {"10:00.0", 6000}, {"0:15", 150},   {"ab:cd.e", 0}, {"  20.0", 150},  // no colon: "0:15.0"
    };
    for (const auto& c : cases) {
        SegmentRecord r = WithTime(c.text);
        EXPECT_DOUBLE_EQ(SegTimeTenths(r.SegTime), c.tenths) << '"' << c.text << '"';
    }
}

// Every time the editor writes is read exactly as the plain leading-number reading of its
// minutes and seconds gives it, to the last bit: both readings of the common shape agree.
TEST(SegmentTime, EveryWrittenTimeReadsAsItsMinutesAndSeconds) {
    // There are 100 minutes × 1000 tenths × 2 separators, so 200000 texts. ASSERT_EQ compares the
    // doubles exactly, not within a few units as EXPECT_DOUBLE_EQ would. The first mismatch stops
    // the loop.
    for (int minutes = 0; minutes < 100; ++minutes)
        for (int tenths = 0; tenths < 1000; ++tenths)
            for (char sep : {'.', ','}) {
                char seconds[8];
                // The reference seconds text always uses '.', so the expected value does not
                // depend on the separator under test.
                std::snprintf(seconds, sizeof seconds, "%02d.%d", tenths / 10, tenths % 10);
                // Right-aligned as the buffer writes times, left-aligned as random segments do.
                char text[16];
                // Odd minutes are padded to two columns. For example, minutes 7 and tenths 253
                // with ',' give " 7:25,3". Even minutes get no padding, as in "8:25.3".
                std::snprintf(text, sizeof text, minutes % 2 ? "%2d:%02d%c%d" : "%d:%02d%c%d", minutes,
                              tenths / 10, sep, tenths % 10);
                // The expected value uses the same shape of arithmetic, minutes × 600 plus seconds
                // × 10, in doubles. A value like 25.3 × 10 need not be exactly 253, so equality
                // checks that both readings round alike.
                const double expected = LeadingNumber(std::to_string(minutes)) * 600 + LeadingNumber(seconds) * 10;
                const double read = SegTimeTenths(WithTime(text).SegTime);
                ASSERT_EQ(read, expected) << '"' << text << '"';
            }
}

// The scale s is kept in the low two bits of CodeBits. Each step of scale divides by 4, so the
// largest times for scales 0 to 3 are 255, 1020, 4080 and 16320 tenths. The table expects the
// smallest scale that fits. It also expects the remainder to be dropped: "1:42.1" is 1021 tenths,
// which at scale 2 gives 1021 / 16 = 63.8, coded 63. A negative time gives code 0 at scale 0.
TEST(PackSegmentBytes, DurationPicksTheSmallestScaleThatHoldsIt) {
    const struct {
        const char* segTime;
        int timeCode;
        int scale;
    } cases[] = {
        {"0:00.0", 0, 0},   {"0:25.5", 255, 0}, {"0:25.6", 64, 1},   {"1:40.0", 250, 1},
        {"1:42.0", 255, 1}, {"1:42.1", 63, 2},  {"2:05.3", 78, 2},   {"6:48.0", 255, 2},
        {"6:48.1", 63, 3},  {"27:12.0", 255, 3},
        {"0:00.25", 2, 0},  // 2.5 tenths: ties go to the even neighbour
        {"0:00.75", 8, 0},
        {"0:-5.0", 0, 0},   // a negative time plays as nothing
        {"0:15,5", 155, 0}, {"0:15.5", 155, 0},
    };
    for (const auto& c : cases) {
        SegmentRecord r = WithTime(c.segTime);
        PackSegmentBytes(r);
        EXPECT_EQ(r.TimeCode, c.timeCode) << c.segTime;
        EXPECT_EQ(r.CodeBits & 3, c.scale) << c.segTime;
    }
}

// 27:12.1 is 16321 tenths, one more than 255 × 64. The preset code 99 survives and the scale bits
// read 0.
TEST(PackSegmentBytes, DurationAboveTheLargestScaleKeepsTheOldCode) {
    for (const char* segTime : {"27:12.1", "99:59.9"}) {
        SegmentRecord r = WithTime(segTime, 99);
        PackSegmentBytes(r);
        EXPECT_EQ(r.TimeCode, 99) << segTime;
        EXPECT_EQ(r.CodeBits & 3, 0) << segTime;
    }
}

// A text with no colon, including an empty one, is rewritten as "0:15.0" padded to seven
// characters and coded as 150 tenths.
TEST(PackSegmentBytes, TimeWithoutColonBecomesFifteenSeconds) {
    for (const char* segTime : {"  20.0", "", "BF Seg1"}) {
        SegmentRecord r = WithTime(segTime);
        PackSegmentBytes(r);
        EXPECT_EQ(r.segTimeText(), "0:15.0 ") << segTime;
        EXPECT_EQ(r.TimeCode, 150) << segTime;
    }
}

// Hz is turned into rounded tenths, clamped to 0 to 511. The code is tenths / 2 and lowBit is the
// odd bit. Example: 12.5 gives 125, so code 62 with lowBit set. 51.2 gives 512, clamped to 511, so
// 255 with lowBit set. Infinity and the largest float clamp the same way. NaN, negatives and minus
// infinity give 0.
TEST(EncodeFrequency, NineBitsOfTenthsClampedToWhatTheDeviceHolds) {
    const struct {
        float hz;
        int code;
        bool lowBit;
    } cases[] = {
        {12.5f, 62, true},
        {51.1f, 255, true},
        {12.56f, 63, false},  // 126 tenths, not code 62 of the truncated half
        {8.0f, 40, false},
        {4.0f, 20, false},
        {0.1f, 0, true},
        {0.0f, 0, false},
        {25.5f, 127, true},
        {51.2f, 255, true},
        {1000.0f, 255, true},
        {std::numeric_limits<float>::max(), 255, true},
        {std::numeric_limits<float>::infinity(), 255, true},
        {-5.0f, 0, false},
        {-std::numeric_limits<float>::infinity(), 0, false},
        {std::numeric_limits<float>::quiet_NaN(), 0, false},
    };
    for (const auto& c : cases) {
        FrequencyCode f = EncodeFrequency(c.hz);
        EXPECT_EQ(f.code, c.code) << c.hz;
        EXPECT_EQ(f.lowBit, c.lowBit) << c.hz;
    }
}

// Offsets 7, 8 and 9 of the device code are OptFlagsA, OptFlagsB and KindFlags. They are restored
// by hand because packing without controls keeps them as stored. Everything else must be derived
// again to the identical twelve bytes.
TEST(PackSegmentBytes, DefaultSegmentReproducesItsStoredCode) {
    for (char sep : {'.', ','}) {
        SegmentRecord r = DefaultSegment(sep);
        const DeviceCode stored = r.deviceCode();
        r.setDeviceCode({});
        r.OptFlagsA = stored[7];
        r.OptFlagsB = stored[8];
        r.KindFlags = stored[9];
        PackSegmentBytes(r);
        EXPECT_EQ(r.deviceCode(), stored) << sep;
    }
}

// The expected CodeBits are scale 2 in bits 0-1 and the two odd Ch1 codes in bits 2 and 3. The low
// two bits of each pitch step count go in bits 4-5 (start) and 6-7 (finish). Pitch steps are pitch
// / 10. PitchPair holds steps / 4 with start in the low nibble: 15 steps gives nibble 3 and bits
// 3, and 63 steps gives nibble 15 and bits 3. BritePairs hold start low and finish high.
TEST(PackSegmentBytes, FieldsLandInTheirBytes) {
    SegmentRecord r = DefaultSegment('.');
    r.setSegTime("2:05.3");       // scale 2, code 78
    r.Ch1FreqStart = 12.5f;       // 62, odd
    r.Ch1FreqFinish = 20.1f;      // 100, odd
    r.Ch2FreqStart = 3.3f;        // 16, odd
    r.Ch2FreqFinish = 51.0f;      // 255, even
    r.Ch1BriteStart = 1;
    r.Ch1BriteFinish = 2;
    r.Ch2BriteStart = 3;
    r.Ch2BriteFinish = 4;
    r.PitchStart = 150;           // 15 steps: 3 in the nibble, 3 in bits 4-5
    r.PitchFinish = 630;          // 63 steps: 15 in the nibble, 3 in bits 6-7
    PackSegmentBytes(r);
    EXPECT_EQ(r.TimeCode, 78);
    EXPECT_EQ(r.Ch1FreqStartCode, 62);
    EXPECT_EQ(r.Ch1FreqFinishCode, 100);
    EXPECT_EQ(r.Ch1BritePair, 0x21);
    EXPECT_EQ(r.Ch2BritePair, 0x43);
    EXPECT_EQ(r.PitchPair, 0xF3);
    EXPECT_EQ(r.CodeBits, 2 | 4 | 8 | 0x30 | 0xC0);
    EXPECT_EQ(r.Ch2FreqStartCode, 16);
    EXPECT_EQ(r.Ch2FreqFinishCode, 255);
    // The Ch2 low bits go to KindFlags: start odd sets 0x04 and finish odd sets 0x08. Here 51.0 Hz
    // is 510 tenths, so it is even and sets nothing.
    EXPECT_EQ(r.KindFlags, 0x01 | 0x04);  // stored "Dual LFOs" kept, Ch2 start odd
}

TEST(PackSegmentBytes, PitchAndBrightnessOutsideTheDeviceRangeAreClamped) {
    SegmentRecord r = DefaultSegment('.');
    r.PitchStart = -10;
    r.PitchFinish = 700;
    r.Ch1BriteStart = 200;
    r.Ch2BriteFinish = 16;
    PackSegmentBytes(r);
    // Pitch -10 clamps to 0 steps and 700 clamps to 63 steps, giving nibbles 0 and F. The finish's
    // low bits 3 give 0xC0 in CodeBits.
    EXPECT_EQ(r.PitchPair, 0xF0);
    EXPECT_EQ(r.CodeBits & 0xF0, 0xC0);
    // Brightness above 15 clamps to 15. Ch2BriteStart is still the default 15, so both pairs read
    // 0xFF.
    EXPECT_EQ(r.Ch1BritePair, 0xFF);
    EXPECT_EQ(r.Ch2BritePair, 0xFF);
}

TEST(PackSegmentBytes, OptionBytesFromTheControlsOrAsStored) {
    SegmentRecord r = DefaultSegment('.');
    r.Ch2FreqFinish = 0.1f;  // odd: bit 3 of KindFlags
    r.OptFlagsA = 0x11;
    r.OptFlagsB = 0x22;
    r.KindFlags = 0x07;  // stale Ch2 start bit
    SegmentRecord stored = r;
    PackSegmentBytes(stored);
    EXPECT_EQ(stored.OptFlagsA, 0x11);
    EXPECT_EQ(stored.OptFlagsB, 0x22);
    // Without controls, bits 0-1 of KindFlags are kept and bits 2-3 are derived again. The default
    // Ch2 start of 4 Hz is even, which clears the stale 0x04. 0.1 Hz is one tenth, which is odd
    // and sets 0x08.
    EXPECT_EQ(stored.KindFlags, 0x03 | 0x08);

    const OptionBits controls{0xC5, 0x5A, 0xFE};
    PackSegmentBytes(r, &controls);
    EXPECT_EQ(r.OptFlagsA, 0xC5);
    EXPECT_EQ(r.OptFlagsB, 0x5A);
    // The controls' third byte 0xFE contributes only its bits 0-1, here 0x02. Its other set bits
    // do not appear in KindFlags.
    EXPECT_EQ(r.KindFlags, 0x02 | 0x08);  // only the two dual options come from the controls
}

TEST(RecodeSegment, SpecialRecordsGetTheirNumberOnly) {
    // Bits 5-6 set mark a special record. RecodeSegment then changes only SegNum: the twelve code
    // bytes and the non-time text stay as given.
    for (std::uint8_t kind : {0x20, 0x40, 0x61}) {
        SegmentRecord r = DefaultSegment('.');
        r.setSegTime("SpclSeg");
        r.setDeviceCode({9, 8, 7, 6, 5, 4, 3, 2, 1, kind, 11, 12});
        const DeviceCode before = r.deviceCode();
        RecodeSegment(r, 3, 3);
        EXPECT_EQ(r.SegNum, 3);
        EXPECT_EQ(r.deviceCode(), before) << int{kind};
        EXPECT_EQ(r.segTimeText(), "SpclSeg");
    }
}

// Records that carry stale marks, as after a structure edit moved them.
std::vector<SegmentRecord> StaleSession(int count) {
    // SegNum 99 and OptFlagsA bits 0x80 and 0x40 start out set, so the tests can see which bits
    // recoding clears and which it keeps.
    std::vector<SegmentRecord> records(count, DefaultSegment('.'));
    for (SegmentRecord& r : records) {
        r.SegNum = 99;
        r.OptFlagsA = 0x80 | 0x40;
    }
    return records;
}

// After recoding, only the last record carries 0x80 and 0x14, and only the first carries 0x28. Bit
// 0x40 survives on all of them. Record 1's time of 256 tenths is packed again to scale 1 and code
// 64.
TEST(RecodeSession, OnlyTheLastRecordIsMarkedLastAndTheFirstSoftOn) {
    std::vector<SegmentRecord> records = StaleSession(5);
    records[0].setSegTime("0:25.6");
    RecodeSession(records);
    for (int n = 1; n <= 5; ++n) {
        const SegmentRecord& r = records[n - 1];
        EXPECT_EQ(r.SegNum, n);
        EXPECT_EQ((r.OptFlagsA & 0x80) != 0, n == 5) << "record " << n;
        EXPECT_EQ((r.OptFlagsA & 0x28) == 0x28, n == 1) << "record " << n;
        EXPECT_EQ((r.OptFlagsA & 0x14) != 0, n == 5) << "record " << n;
    }
    EXPECT_EQ(records[4].OptFlagsA, 0x94 | 0x40);
    EXPECT_EQ(records[0].OptFlagsA, 0x28 | 0x40);
    EXPECT_EQ(records[0].TimeCode, 64);  // the device code was derived again
    EXPECT_EQ(records[0].CodeBits & 3, 1);
}

TEST(RecodeSession, ASingleSegmentIsFirstAndLast) {
    std::vector<SegmentRecord> records = StaleSession(1);
    RecodeSession(records);
    // A lone record is both first and last, so it gets 0x94 and 0x28 together.
    EXPECT_EQ(records[0].OptFlagsA, 0x94 | 0x28 | 0x40);
}

TEST(RecodeSession, SpecialRecordsAreLeftAlone) {
    std::vector<SegmentRecord> records = StaleSession(4);
    // The kind byte 0x60 makes record 2 special. Its 0x80 at offset 7 stays even though it is not
    // last, and record 4 is still marked last.
    records[1].setDeviceCode({1, 2, 3, 4, 5, 6, 7, 0x80, 9, 0x60, 11, 12});
    const DeviceCode special = records[1].deviceCode();
    RecodeSession(records);
    EXPECT_EQ(records[1].SegNum, 2);
    EXPECT_EQ(records[1].deviceCode(), special);
    EXPECT_EQ(records[3].OptFlagsA & 0x80, 0x80);
}

TEST(RecodeSegment, CallerOptions) {
    SegmentRecord base = StaleSession(1)[0];
    base.setSegTime("0:25.6");

    SegmentRecord run = base;  // a run keeps the marks but still gets a fresh code
    // preparingRun keeps the stale 0xC0 marks, but the time is still packed again (256 tenths
    // gives 64).
    RecodeSegment(run, 1, 3, {.preparingRun = true});
    EXPECT_EQ(run.OptFlagsA, 0xC0);
    EXPECT_EQ(run.SegNum, 1);
    EXPECT_EQ(run.TimeCode, 64);

    SegmentRecord suppressed = base;
    // suppressSoftOn drops only the first-record 0x28. As record 1 of 3 is not last, 0x80 is
    // cleared, leaving 0x40.
    RecodeSegment(suppressed, 1, 3, {.suppressSoftOn = true});
    EXPECT_EQ(suppressed.OptFlagsA, 0x40);

    SegmentRecord suppressedLast = base;
    // With position 1 of count 1 the record is last, so 0x94 is still set even while 0x28 is
    // suppressed.
    RecodeSegment(suppressedLast, 1, 1, {.suppressSoftOn = true});
    EXPECT_EQ(suppressedLast.OptFlagsA, 0x94 | 0x40);

    SegmentRecord forced = base;
    // forceSoftOn sets 0x28 on record 2 of 3, which is neither first nor last.
    RecodeSegment(forced, 2, 3, {.forceSoftOn = true});
    EXPECT_EQ(forced.OptFlagsA, 0x28 | 0x40);
}

TEST(TimeTrack, SumsTheDeviceDurationOfRegularSegments) {
    SegmentRecord twenty = DefaultSegment('.');
    SegmentRecord supplemental = twenty;
    supplemental.KindFlags = 0x60;
    SegmentRecord biofeedback = twenty;
    biofeedback.KindFlags = 0x20;
    // DeviceTenths counts 0 for kinds 0x20 and 0x60. So 200 + 0 + 200 tenths is 40 seconds.
    EXPECT_EQ(DeviceTenths(twenty), 200);
    EXPECT_EQ(DeviceTenths(supplemental), 0);
    EXPECT_EQ(DeviceTenths(biofeedback), 0);
    EXPECT_EQ(TrackTimeText(DeviceTenths(twenty) + DeviceTenths(supplemental) + DeviceTenths(twenty)),
              "00:00:40");

    SegmentRecord quantised = WithTime("2:05.3");
    PackSegmentBytes(quantised);
    // The time is read back from the packed code, not from the text.
    EXPECT_EQ(DeviceTenths(quantised), 1248);  // 78 x 16, not the 1253 of the text
    // Code byte 0 is TimeCode 255 and byte 6 is CodeBits 3, meaning scale 3. This gives 255 × 64 =
    // 16320 tenths, the largest a record can hold.
    quantised.setDeviceCode({255, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0});
    EXPECT_EQ(DeviceTenths(quantised), 16320);
}

// Seconds are tenths / 10 rounded and never carried into minutes, so 595 tenths (59.5 s) shows as
// "00:00:60". Hours can run past two digits.
TEST(TimeTrack, TextIsHoursMinutesAndRoundedSeconds) {
    const struct {
        long long tenths;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},      {400, "00:00:40"},     {594, "00:00:59"},
        {595, "00:00:60"},    {599, "00:00:60"},     {600, "00:01:00"},
        {35999, "00:59:60"},  {36000, "01:00:00"},   {3600000, "100:00:00"},
        {1599 * 16320LL, "724:52:48"},
    };
    for (const auto& c : cases) EXPECT_EQ(TrackTimeText(c.tenths), c.text) << c.tenths;
}

}  // namespace
}  // namespace lumetra

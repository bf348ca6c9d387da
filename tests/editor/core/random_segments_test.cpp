// SPDX-License-Identifier: GPL-3.0-or-later
#include <deque>
#include <gtest/gtest.h>

#include "editor/core/random_segments.h"
#include "session/core/segment_coding.h"

namespace lumetra {
namespace {

// Hands out the listed numbers in order; a draw past the end is a test failure.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::initializer_list<double> values) : values_(values) {}
    // After a failure it returns 0 so the code under test keeps running. ADD_FAILURE is not fatal,
    // so every extra draw in a run is reported.
    double next() override {
        if (values_.empty()) {
            ADD_FAILURE() << "more random numbers drawn than expected";
            return 0;
        }
        double v = values_.front();
        values_.pop_front();
        return v;
    }
    // Lets a test also fail when the code draws fewer numbers than scripted.
    bool usedUp() const { return values_.empty(); }

private:
    std::deque<double> values_;
};

// Re-stores each pair's current default limits as disabled and sets the kept mark, so randomising
// draws nothing until Only or OnlyTime enables one item.
RandomPrefs AllDisabled() {
    RandomPrefs p;
    for (RandomLimits& pair : p.pairs) pair = StoredLimits(pair.max, pair.min, false);
    p.timeEnable = ToPrefsText(kTimeKeptMark);
    return p;
}

// Only `pair` enabled, with the given limits.
RandomPrefs Only(RandomPair pair, float max, float min) {
    RandomPrefs p = AllDisabled();
    // Plain positive limits are the stored form of an enabled pair, the same as StoredLimits(max,
    // min, true).
    p.pairs[static_cast<std::size_t>(pair)] = {max, min};
    return p;
}

RandomPrefs OnlyTime(const char* max, const char* min) {
    RandomPrefs p = AllDisabled();
    p.timeMax = ToPrefsText(max);
    p.timeMin = ToPrefsText(min);
    p.timeEnable = ToPrefsText(kTimeRandomisedMark);
    return p;
}

// Fills fields with values no randomising would produce, so any write to a special record shows up
// in the byte comparison.
SegmentRecord Special(SegmentKind kind) {
    SegmentRecord r = DefaultSegment('.');
    r.KindFlags = static_cast<std::uint8_t>(kind);
    r.Ch1FreqStart = 33.3f;
    r.PitchStart = 999;
    return r;
}

// Randomises a one-record session as range {1, 1}. The usedUp check makes too few draws fail too;
// too many fail inside ScriptedRandom.
SegmentRecord RandomizeOne(const RandomPrefs& prefs, std::initializer_list<double> draws,
                           char sep = '.') {
    std::vector<SegmentRecord> session{DefaultSegment(sep)};
    ScriptedRandom random(draws);
    RandomizeRange(session, {1, 1}, prefs, random, sep);
    EXPECT_TRUE(random.usedUp());
    return session[0];
}

// Each value is min + r * (max - min), cut down to one decimal rather than rounded. With 20 and 4:
// r = 0.53 gives 12.48, stored as 12.4; r = 0.99999 gives 19.99984, stored as 19.9. Damaged limits
// of 1e9 and -3 give the same results as limits of 50 and 0.5.
TEST(RandomizeRange, FrequenciesAreTruncatedToOneDecimal) {
    const struct {
        float max, min;
        double r1, r2;
        float start, finish;
    } cases[] = {
        {20, 4, 0, 0.99999, 4.0f, 19.9f},
        {20, 4, 0.5, 0.53, 12.0f, 12.4f},  // 12.48 truncates
        {4.1f, 4.1f, 0.3, 0.9, 4.1f, 4.1f},  // stored as 4.0999999, still 4.1
        {0.7f, 0.7f, 0, 0.5, 0.7f, 0.7f},
        {50, 0.5f, 0.999999, 0, 49.9f, 0.5f},
        {1e9f, -3, 0.999999, 0, 49.9f, 0.5f},  // damaged limits stay within the field's range
    };
    for (const auto& c : cases) {
        for (RandomPair pair : {RandomPair::Ch1Freq, RandomPair::Ch2Freq}) {
            const SegmentRecord r = RandomizeOne(Only(pair, c.max, c.min), {c.r1, c.r2});
            const bool ch1 = pair == RandomPair::Ch1Freq;
            EXPECT_EQ(ch1 ? r.Ch1FreqStart : r.Ch2FreqStart, c.start) << c.max << " " << c.r1;
            EXPECT_EQ(ch1 ? r.Ch1FreqFinish : r.Ch2FreqFinish, c.finish) << c.max << " " << c.r2;
            // The other channel keeps its value.
            EXPECT_EQ(ch1 ? r.Ch2FreqStart : r.Ch1FreqStart, ch1 ? 4.0f : 8.0f);
        }
    }
}

// Brightness keeps the whole part of min + r * (max - min): 0 + 0.999 * 15 = 14.985 gives 14.
// Pitch is rounded to a whole number and then its units digit is dropped: 150 + 0.99 * 200 = 348
// gives 340, not 350.
TEST(RandomizeRange, BrightnessKeepsTheWholePartAndPitchRoundsToTens) {
    const struct {
        RandomPair pair;
        float max, min;
        double r1, r2;
        int start, finish;
    } cases[] = {
        {RandomPair::Ch1Brite, 15, 0, 0.5, 0.999, 7, 14},
        {RandomPair::Ch2Brite, 9, 3, 0, 0.99, 3, 8},
        {RandomPair::Ch2Brite, 15, 15, 0.2, 0.7, 15, 15},
        {RandomPair::Ch1Brite, 300, 0, 0.99, 0, 14, 0},  // damaged limit pulled in to 15
        {RandomPair::Pitch, 350, 150, 0.5, 0.99, 250, 340},
        {RandomPair::Pitch, 350, 150, 0.0126, 0.0475, 150, 160},  // 152.52 → 153 → 150; 159.5 → 160
        {RandomPair::Pitch, 350, 350, 0.1, 0.9, 350, 350},
    };
    for (const auto& c : cases) {
        const SegmentRecord r = RandomizeOne(Only(c.pair, c.max, c.min), {c.r1, c.r2});
        switch (c.pair) {
            case RandomPair::Ch1Brite:
                EXPECT_EQ(r.Ch1BriteStart, c.start);
                EXPECT_EQ(r.Ch1BriteFinish, c.finish);
                break;
            case RandomPair::Ch2Brite:
                EXPECT_EQ(r.Ch2BriteStart, c.start);
                EXPECT_EQ(r.Ch2BriteFinish, c.finish);
                break;
            default:
                EXPECT_EQ(r.PitchStart, c.start) << c.r1;
                EXPECT_EQ(r.PitchFinish, c.finish) << c.r2;
        }
    }
}

// Limits are read as tenths of a second with either separator, and the drawn value is rounded to
// whole tenths, then cut down to a half second. Example: 5 + 0.99999 * 1195 = 1199.99, which
// rounds to 1200 tenths and prints as "2:00,0". 659 tenths cuts to 655, printed "1:05,5". The text
// uses the sep argument and is padded to seven characters.
TEST(RandomizeRange, TimesFallOnHalfSecondsWithTheComputersSeparator) {
    const struct {
        const char* max;
        const char* min;
        double r;
        char sep;
        const char* segTime;
    } cases[] = {
        {"1:05.3", "1:05.3", 0.7, '.', "1:05.0 "},  // 653 tenths
        {"1:05.9", "1:05.9", 0.2, ',', "1:05,5 "},  // 659 tenths
        {"1:05,9", "1:05,9", 0.2, '.', "1:05.5 "},
        {"1:00.0", "0:10.0", 0.5, '.', "0:35.0 "},
        {"2:00.0", "0:00.5", 0.99999, ',', "2:00,0 "},
        {"1:00.0", "0:10.0", 0, '.', "0:10.0 "},
        {"abc", "abc", 0.5, '.', "0:15.0 "},             // no colon counts as 0:15.0
        {"0:00.0", "0:00.0", 0.5, '.', "0:00.5 "},       // never a segment of no time
        {"99:00.0", "30:00.0", 0.5, '.', "20:00.0"},     // nor one past the longest
    };
    for (const auto& c : cases) {
        const SegmentRecord r = RandomizeOne(OnlyTime(c.max, c.min), {c.r}, c.sep);
        EXPECT_EQ(r.segTimeText(), c.segTime) << c.max << " " << c.min;
    }
}

// Default prefs enable all five pairs, taken in record order: Ch1 frequency, Ch1 brightness, Ch2
// frequency, Ch2 brightness, pitch. Two draws go to each pair, start then finish, and the eleventh
// draw goes to the time. Example: 0.25 and 0.75 on Ch2 frequency with limits 20 and 4 give 8 and
// 16.
TEST(RandomizeRange, DrawsTwoNumbersPerEnabledPairInOrderThenOneForTheTime) {
    RandomPrefs p;
    p.timeEnable = ToPrefsText(kTimeRandomisedMark);
    const SegmentRecord r =
        RandomizeOne(p, {0.0, 0.5, 0.2, 0.4, 0.25, 0.75, 0.6, 0.8, 0.5, 0.0, 0.5});
    EXPECT_EQ(r.Ch1FreqStart, 4.0f);
    EXPECT_EQ(r.Ch1FreqFinish, 12.0f);
    EXPECT_EQ(r.Ch1BriteStart, 3);
    EXPECT_EQ(r.Ch1BriteFinish, 6);
    EXPECT_EQ(r.Ch2FreqStart, 8.0f);
    EXPECT_EQ(r.Ch2FreqFinish, 16.0f);
    EXPECT_EQ(r.Ch2BriteStart, 9);
    EXPECT_EQ(r.Ch2BriteFinish, 12);
    EXPECT_EQ(r.PitchStart, 250);
    EXPECT_EQ(r.PitchFinish, 150);
    EXPECT_EQ(r.segTimeText(), "0:35.0 ");
}

TEST(RandomizeRange, ChangedRecordsAreRecodedAndSpecialOnesKeepEveryByte) {
    std::vector<SegmentRecord> session{DefaultSegment('.'), Special(SegmentKind::Biofeedback1),
                                       Special(SegmentKind::Biofeedback2),
                                       Special(SegmentKind::Supplemental), DefaultSegment('.')};
    const std::vector<SegmentRecord> before = session;
    ScriptedRandom random({0.5, 0.5, 0.25, 0.25});
    // Records 2 to 4 are special, so only records 1 and 5 draw numbers: 0.5 gives 12 and 0.25
    // gives 8. The returned list holds 1-based record numbers.
    const auto changed = RandomizeRange(session, {1, 5}, Only(RandomPair::Ch1Freq, 20, 4), random, '.');
    EXPECT_EQ(changed, (std::vector<int>{1, 5}));
    EXPECT_TRUE(random.usedUp());
    // Comparing encoded bytes catches any change, including codes that the struct's equality might
    // not cover.
    for (std::size_t i = 1; i <= 3; ++i) EXPECT_EQ(EncodeRecord(session[i]), EncodeRecord(before[i])) << i;
    EXPECT_EQ(session[4].Ch1FreqStart, 8.0f);
    EXPECT_EQ(session[0].Ch1FreqStart, 12.0f);
    SegmentRecord expected = session[0];
    // Record 1 must equal itself recoded as record 1 of 5, which shows RandomizeRange recodes
    // after it writes new values.
    RecodeSegment(expected, 1, 5);
    EXPECT_EQ(session[0], expected);
    EXPECT_EQ(session[0].Ch1FreqStartCode, 60);  // 120 tenths
    EXPECT_EQ(session[4].OptFlagsA & kLastSegmentMarks, kLastSegmentMarks);
}

// With everything disabled there are no draws, but regular records in the range are still recoded.
// Clearing the device codes makes every record differ from its recoded form.
TEST(RandomizeRange, EverythingDisabledOnlyRecodes) {
    std::vector<SegmentRecord> session(4, DefaultSegment('.'));
    for (SegmentRecord& r : session) r.setDeviceCode({});
    session[2] = Special(SegmentKind::Supplemental);
    std::vector<SegmentRecord> expected = session;
    // Records 2 and 4 are the regular ones in range 2..4. Record 3 is special and keeps its bytes.
    for (int n : {2, 4}) RecodeSegment(expected[static_cast<std::size_t>(n - 1)], n, 4);
    ScriptedRandom random({});
    const auto changed = RandomizeRange(session, {2, 4}, AllDisabled(), random, '.');
    EXPECT_EQ(changed, (std::vector<int>{2, 4}));
    EXPECT_EQ(session, expected);

    // Over the whole session, only the record left out before still needs its code.
    EXPECT_EQ(RandomizeRange(session, {1, 4}, AllDisabled(), random, '.'), (std::vector<int>{1}));
}

TEST(RandomizeRange, TheRangeIsCutToTheSession) {
    std::vector<SegmentRecord> session(3, DefaultSegment('.'));
    RecodeSession(session);
    SeededRandom random;
    // A start of 0 is raised to 1 and a finish of 9 is cut to the three records. Every record
    // changes because the default prefs randomise all values.
    EXPECT_EQ(RandomizeRange(session, {0, 9}, RandomPrefs{}, random, '.'), (std::vector<int>{1, 2, 3}));
    // A start past the session, a reversed range and an empty session all change nothing.
    EXPECT_TRUE(RandomizeRange(session, {4, 9}, RandomPrefs{}, random, '.').empty());
    EXPECT_TRUE(RandomizeRange(session, {3, 2}, RandomPrefs{}, random, '.').empty());
    std::vector<SegmentRecord> none;
    EXPECT_TRUE(RandomizeRange(none, {1, 1}, RandomPrefs{}, random, '.').empty());
}

// Two fresh generators give identical sessions, so the seed does not vary between runs. Reusing
// one generator continues its sequence, and every draw lies in [0, 1).
TEST(SeededRandom, EveryRunOfTheProgramGivesTheSameSessions) {
    auto run = [](SeededRandom& random) {
        std::vector<SegmentRecord> session(50, DefaultSegment('.'));
        RandomizeRange(session, {1, 50}, RandomPrefs{}, random, '.');
        return session;
    };
    SeededRandom first;
    SeededRandom second;
    const auto a = run(first);
    EXPECT_EQ(a, run(second));
    // The generator carries on rather than starting over within one run.
    EXPECT_NE(run(first), a);
    for (int i = 0; i < 1000; ++i) {
        const double r = first.next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

}  // namespace
}  // namespace lumetra

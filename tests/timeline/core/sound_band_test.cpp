// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline/core/sound_band.h"

#include <gtest/gtest.h>

namespace lumetra {
namespace {

// Every character 7 pixels wide, as a fixed-width font draws it.
double FixedWidth(std::string_view text) {
    double width = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) width += 7;  // one per UTF-8 character, not per byte
    return width;
}

TimelineRecord Regular(int segment, long long start, long long duration, bool options) {
    TimelineRecord r;
    r.segment = segment;
    r.startTenths = start;
    r.durationTenths = duration;
    r.soundTable = 2;
    r.binauralBeat = r.dualLfos = r.lightSoftOn = r.soundSoftOff = options;
    return r;
}

TEST(SoundBand, OptionLettersAreCutToWhatFitsAndNeverVanish) {
    // One segment across the plot: the plot's width is the column's. "T2" takes 14 + 4 pixels,
    // "BD↗↘" 28 + 4, "…" 7 + 4.
    const struct {
        double width;
        const char* table;
        const char* options;
        bool dot;
    } cases[] = {
        {100, "T2", "BD\u2197\u2198", false},
        {32, "T2", "BD\u2197\u2198", false},
        {31, "T2", "BD\u2026", false},
        {25, "T2", "BD\u2026", false},
        {24, "T2", "B\u2026", false},
        {18, "T2", "B\u2026", false},
        {17, "", "\u2026", false},
        {11, "", "\u2026", false},
        {10, "", "", true},
        {0.4, "", "", true},
    };
    Timeline timeline;
    timeline.records = {Regular(1, 0, 100, true)};
    timeline.totalTenths = 100;
    for (const auto& c : cases) {
        const auto band = SoundBand(timeline, WholeSession(100), c.width, FixedWidth);
        ASSERT_EQ(band.size(), 1u) << c.width;
        EXPECT_EQ(band[0].table, c.table) << c.width;
        EXPECT_EQ(band[0].options, c.options) << c.width;
        EXPECT_EQ(band[0].optionsDot, c.dot) << c.width;
    }
    timeline.records[0] = Regular(1, 0, 100, false);
    const auto plain = SoundBand(timeline, WholeSession(100), 10, FixedWidth);
    EXPECT_TRUE(plain[0].options.empty() && !plain[0].optionsDot) << "no options, no mark";
}

TEST(SoundBand, NarrowNeighboursShareADotAndSpecialRecordsHaveNoColumn) {
    // Twenty segments of a pixel each; the even ones have options. A special record in the middle.
    Timeline timeline;
    long long clock = 0;
    for (int n = 1; n <= 21; ++n) {
        if (n == 11) {
            TimelineRecord special;
            special.segment = n;
            special.kind = SegmentKind::Supplemental;
            special.startTenths = clock;
            timeline.records.push_back(special);
            continue;
        }
        timeline.records.push_back(Regular(n, clock, 10, n % 2 == 0));
        clock += 10;
    }
    timeline.totalTenths = clock;
    const auto band = SoundBand(timeline, WholeSession(clock), 20, FixedWidth);
    ASSERT_EQ(band.size(), 20u);
    std::vector<int> dotted;
    for (const BandColumn& c : band) {
        EXPECT_NE(c.segment, 11);
        if (c.optionsDot) dotted.push_back(c.segment);
    }
    // Dots at least kOptionDotGap apart: segment 2 at 1.5 px, 8 at 7.5, 14 (after the special)
    // at 12.5, …
    EXPECT_EQ(dotted, (std::vector<int>{2, 8, 14, 20}));
}

TEST(SoundBand, ASegmentPartlyShownCentresItsCaptionsInThePartShown) {
    Timeline timeline;
    timeline.records = {Regular(1, 0, 2000, true), Regular(2, 2000, 2000, false)};
    timeline.totalTenths = 4000;
    // The window shows 1500 to 2500: half of each segment.
    const auto band = SoundBand(timeline, TimeWindow{1500, 2500}, 200, FixedWidth);
    ASSERT_EQ(band.size(), 2u);
    EXPECT_DOUBLE_EQ(band[0].left, 0);
    EXPECT_DOUBLE_EQ(band[0].right, 100);
    EXPECT_DOUBLE_EQ(band[1].left, 100);
    EXPECT_DOUBLE_EQ(band[1].right, 200);
    EXPECT_EQ(band[0].options, "BD\u2197\u2198");
}

}  // namespace
}  // namespace lumetra

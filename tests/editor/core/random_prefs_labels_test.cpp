// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "editor/core/random_prefs_labels.h"

namespace lumetra {
namespace {

// Labels 0 and 5 are frequencies, 3 and 6 brightnesses, 9 a pitch, and 10 and 11 times in tenths
// of a second up to 1200.
TEST(RandomPrefsLabels, EachLabelMovesTheSlidersOverItsOwnRange) {
    const struct {
        int label;
        int min, max, tick;
    } cases[] = {{0, 5, 500, 50}, {5, 5, 500, 50}, {3, 0, 15, 1},  {6, 0, 15, 1},
                 {9, 40, 600, 50}, {10, 5, 1200, 100}, {11, 5, 1200, 100}};
    for (const auto& c : cases) {
        const PrefsSliderRange r = SliderRangeOfLabel(c.label);
        EXPECT_EQ(r.min, c.min) << c.label;
        EXPECT_EQ(r.max, c.max) << c.label;
        EXPECT_EQ(r.tickStep, c.tick) << c.label;
    }
}

// Label 0 takes 45 tenths to "4,5". The time labels land on half seconds, rounding down: 653 gives
// "1:05.0" and 659 gives "1:05,5".
TEST(RandomPrefsLabels, SliderValuesBecomeLabelTextsAndBack) {
    const struct {
        int label;
        int value;
        char sep;
        const char* text;
    } cases[] = {
        {0, 45, ',', "4,5"},  {4, 200, '.', "20"},      {1, 5, '.', "0.5"},     {2, 7, '.', "7"},
        {8, 350, '.', "350"}, {10, 653, '.', "1:05.0"}, {11, 659, ',', "1:05,5"},
        {10, 5, '.', "0:00.5"}, {11, 1200, '.', "2:00.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LabelTextOfSlider(c.label, c.value, c.sep), c.text) << c.label << " " << c.value;
        // The round trip back to the value is checked only below label 10, since 653 → "1:05.0" →
        // 650 would not return 653.
        if (c.label < 10) {
            EXPECT_EQ(SliderValueOfLabel(c.label, c.text, c.sep), c.value) << c.text;
        }
    }
    // Pitches go in tens.
    EXPECT_EQ(LabelTextOfSlider(9, 455, '.'), "450");
}

TEST(RandomPrefsLabels, TextsOutsideTheRangePutTheSlidersAtItsEnd) {
    const struct {
        int label;
        const char* text;
        int value;
    } cases[] = {{0, "100", 500}, {1, "0", 5},         {3, "x", 0},          {8, "10", 40},
                 {10, "1:05.5", 655}, {11, "5:00.0", 1200}, {10, "0:00.0", 5}, {11, "abc", 150}};
    // Out-of-range text pins the slider to the nearer end: "100" on label 0 gives 500 and "0:00.0"
    // gives 5. Unreadable "x" on label 3 gives 0, but "abc" on label 11 is expected to give 150.
    for (const auto& c : cases) EXPECT_EQ(SliderValueOfLabel(c.label, c.text, '.'), c.value) << c.text;
}

TEST(RandomPrefsLabels, OpeningShowsAbsoluteValuesAndTheBoxesFollowTheRecord) {
    RandomPrefs p;
    // Pair k fills labels 2k and 2k+1, so pair 1 shows as "15"/"0" and pair 4 as "420"/"40". Both
    // are shown as plain values even though stored with their flag false.
    p.pairs[1] = StoredLimits(15, 0, false);
    p.pairs[4] = StoredLimits(420, 40, false);
    p.timeEnable = ToPrefsText(kTimeKeptMark);
    p.options = 0xC5;
    const PrefsControls c = ShowRandomPrefs(p, ',');
    EXPECT_EQ(c.labels, (std::array<std::string, kRandomLabelCount>{
                            "20", "4", "15", "0", "20", "4", "15", "0", "420", "40", "1:00.0", "0:10.0"}));
    EXPECT_EQ(c.enabled, (std::array<bool, kRandomEnableCount>{true, false, true, true, false, false}));
    // Options 0xC5 show as 0x05, so bits 0x40 and 0x80 are not shown.
    EXPECT_EQ(c.options, 0x05);
    // Default prefs leave the time box checked, while kTimeKeptMark leaves it unchecked.
    EXPECT_TRUE(ShowRandomPrefs(RandomPrefs{}, '.').enabled[kTimeEnableBox]);
}

TEST(RandomPrefsLabels, OkayStoresWhatTheControlsShow) {
    PrefsControls c;
    c.labels = {"12,5", "0,5", "15", "0", "50", "50", "9", "3", "600", "40", "2:00,0", "0:00,5"};
    c.enabled = {true, false, false, true, true, false};
    c.options = 0x3F;
    // A disabled pair is stored negated: "15"/"0" becomes {-15, kDisabledZero}, and "50"/"50"
    // becomes {-50, -50}. Time texts are stored with a trailing space. An unchecked time box
    // stores kTimeKeptMark. Showing the stored prefs must reproduce c exactly.
    const RandomPrefs p = StoreRandomPrefs(c, ',');
    EXPECT_EQ(p.pairs, (std::array<RandomLimits, kRandomPairCount>{
                           {{12.5f, 0.5f}, {-15, kDisabledZero}, {-50, -50}, {9, 3}, {600, 40}}}));
    EXPECT_EQ(FromPrefsText(p.timeMax), "2:00,0 ");
    EXPECT_EQ(FromPrefsText(p.timeMin), "0:00,5 ");
    EXPECT_EQ(FromPrefsText(p.timeEnable), kTimeKeptMark);
    EXPECT_EQ(p.options, 0x3F);
    EXPECT_EQ(ShowRandomPrefs(p, ','), c);

    c.enabled[kTimeEnableBox] = true;
    // Checking the time box stores kTimeRandomisedMark instead.
    EXPECT_EQ(FromPrefsText(StoreRandomPrefs(c, ',').timeEnable), kTimeRandomisedMark);
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "editor/core/field_slider.h"

namespace lumetra {
namespace {

// Expected values follow SliderSetup's order: min, max, value, largeChange, smallChange,
// tickFrequency, width, left, top, facesStartRow. Frequencies are held in tenths, so "12.5"
// becomes 125 and "3" becomes 30. " 1:15.5" is 75.5 seconds, which becomes 755 tenths. Fields 1, 2
// and 5 face the start row; 8, 9 and 11 do not.
TEST(SelectField, SetsTheSliderUpForTheFieldType) {
    const struct {
        int field;
        const char* text;
        SliderSetup expected;
    } cases[] = {
        {1, "12.5", {5, 500, 125, 50, 1, 50, 1500, 715, 1215, true}},
        {8, "3", {5, 500, 30, 50, 1, 50, 1500, 2605, 1215, false}},
        {2, "7", {0, 15, 7, 1, 1, 3, 1000, 1865, 1215, true}},
        {9, "15", {0, 15, 15, 1, 1, 3, 1000, 3800, 1215, false}},
        {5, "250", {40, 600, 250, 100, 10, 30, 1750, 4720, 1215, true}},
        {11, " 1:15.5", {5, 12000, 755, 5, 5, 600, 2300, 5880, 1215, false}},
    };
    for (const auto& c : cases) {
        std::optional<FieldSelection> selection = SelectField(c.field, c.text, '.');
        ASSERT_TRUE(selection.has_value()) << c.field;
        const SliderSetup& s = selection->slider;
        const SliderSetup& e = c.expected;
        SCOPED_TRACE(c.field);
        EXPECT_EQ(s.min, e.min);
        EXPECT_EQ(s.max, e.max);
        EXPECT_EQ(s.value, e.value);
        EXPECT_EQ(s.largeChange, e.largeChange);
        EXPECT_EQ(s.smallChange, e.smallChange);
        EXPECT_EQ(s.tickFrequency, e.tickFrequency);
        EXPECT_EQ(s.width, e.width);
        EXPECT_EQ(s.left, e.left);
        EXPECT_EQ(s.top, e.top);
        EXPECT_EQ(s.facesStartRow, e.facesStartRow);
        // Text already inside the range comes back with no rewrite.
        EXPECT_FALSE(selection->rewrittenText.has_value());
    }
}

// Text outside the range, empty or below the minimum is replaced by the nearer limit, written with
// the given separator. Empty frequency text gives "0.5", which is 5 tenths. "80" on field 3 gives
// "50", which is 500 tenths. A brightness of "40" gives "15", and a pitch of "5" gives "40".
TEST(SelectField, RewritesOutOfRangeTextWithTheNearerLimit) {
    const struct {
        int field;
        const char* text;
        char sep;
        const char* rewritten;
        int value;
    } cases[] = {
        {1, "", '.', "0.5", 5},   {6, "", ',', "0,5", 5},     {3, "80", '.', "50", 500},
        {1, "0.1", '.', "0.5", 5}, {4, "40", '.', "15", 15},  {10, "5", '.', "40", 40},
        {5, "999", '.', "600", 600},
    };
    for (const auto& c : cases) {
        std::optional<FieldSelection> selection = SelectField(c.field, c.text, c.sep);
        ASSERT_TRUE(selection.has_value());
        EXPECT_EQ(selection->rewrittenText, std::optional<std::string>(c.rewritten)) << c.text;
        EXPECT_EQ(selection->slider.value, c.value) << c.text;
    }
}

TEST(SelectField, SegmentNumberFieldHidesTheSlider) {
    // Fields 0 and 12 return no selection, which the test name ties to hiding the slider.
    EXPECT_FALSE(SelectField(0, "3", '.').has_value());
    EXPECT_FALSE(SelectField(12, "3", '.').has_value());
}

TEST(SliderStep, FollowsTheModifierTable) {
    const struct {
        FieldType type;
        int plain, ctrl, shift, both;
    } table[] = {
        {FieldType::Frequency, 1, 10, 100, 250},
        {FieldType::Brightness, 1, 3, 5, 8},
        {FieldType::Pitch, 10, 50, 100, 300},
        {FieldType::Time, 5, 10, 100, 600},
    };
    for (const auto& row : table) {
        // The second argument is Shift and the third is Ctrl, as the column names show.
        EXPECT_EQ(SliderStep(row.type, false, false), row.plain);
        EXPECT_EQ(SliderStep(row.type, false, true), row.ctrl);
        EXPECT_EQ(SliderStep(row.type, true, false), row.shift);
        EXPECT_EQ(SliderStep(row.type, true, true), row.both);
    }
    // Shift on a frequency moves 10.0 Hz; Shift+Ctrl on the time one minute.
    EXPECT_EQ(FieldTextFromSlider(FieldType::Frequency, 125 + SliderStep(FieldType::Frequency, true, false), '.'),
              "22.5");
    EXPECT_EQ(FieldTextFromSlider(FieldType::Time, 155 + SliderStep(FieldType::Time, true, true), '.'),
              "1:15.5");
}

// The value is rounded to the nearest multiple of step, with ties going up, and then clamped to
// [min, max]. 125/50 = 2.5 rounds up to 150, and 450/300 = 1.5 rounds up to 600. 13 with step 8
// gives 16, clamped to 15. 40 with step 300 gives 0, clamped to 40.
TEST(RoundToStep, SnapsToTheNearestMultipleWithinTheRange) {
    const struct {
        int value, step, min, max, expected;
    } cases[] = {
        {127, 5, 5, 500, 125}, {128, 5, 5, 500, 130}, {125, 50, 5, 500, 150},
        {124, 50, 5, 500, 100}, {13, 8, 0, 15, 15},  {40, 300, 40, 600, 40},
        {449, 300, 40, 600, 300}, {450, 300, 40, 600, 600}, {11999, 600, 5, 12000, 12000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToStep(c.value, c.step, c.min, c.max), c.expected) << c.value << '/' << c.step;
}

TEST(SliderJumpValue, MapsTheRightButtonPositionOntoTheRange) {
    // Frequency slider: 5 to 500 over 1500 twips, 195 and 215 twips of margin.
    EXPECT_EQ(SliderJumpValue(0, 5, 500, 1500), 5);
    EXPECT_EQ(SliderJumpValue(194, 5, 500, 1500), 5);
    EXPECT_EQ(SliderJumpValue(195, 5, 500, 1500), 5);
    EXPECT_EQ(SliderJumpValue(1285, 5, 500, 1500), 500);
    EXPECT_EQ(SliderJumpValue(1286, 5, 500, 1500), 500);
    EXPECT_EQ(SliderJumpValue(740, 5, 500, 1500), 252);  // 5 + 545 * 495 / 1090 = 252.5, to even
    EXPECT_EQ(SliderJumpValue(741, 5, 500, 1500), 253);
    EXPECT_EQ(SliderJumpValue(400, 0, 15, 1000), 5);     // 205 * 15 / 590 = 5.2
    EXPECT_EQ(SliderJumpValue(195, 0, 15, 410), 0);      // no track left between the margins
}

// Frequency values are tenths and drop a ".0", so 80 gives "8" and 1 gives "0.1". Time is in
// tenths as m:ss with the given separator.
TEST(FieldTextFromSlider, WritesTheValueInTheFieldFormat) {
    EXPECT_EQ(FieldTextFromSlider(FieldType::Frequency, 125, '.'), "12.5");
    EXPECT_EQ(FieldTextFromSlider(FieldType::Frequency, 125, ','), "12,5");
    EXPECT_EQ(FieldTextFromSlider(FieldType::Frequency, 80, '.'), "8");
    EXPECT_EQ(FieldTextFromSlider(FieldType::Frequency, 1, '.'), "0.1");
    EXPECT_EQ(FieldTextFromSlider(FieldType::Brightness, 7, '.'), "7");
    EXPECT_EQ(FieldTextFromSlider(FieldType::Pitch, 600, '.'), "600");
    EXPECT_EQ(FieldTextFromSlider(FieldType::Time, 155, ','), "0:15,5");
}

}  // namespace
}  // namespace lumetra

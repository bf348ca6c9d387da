// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "editor/core/slider.h"

namespace lumetra {
namespace {

// Key codes as the slider receives them. kKeypad0 is the first of ten consecutive keypad digit
// codes.
constexpr int kBackspace = 8, kEnter = 13, kEscape = 27, kPageUp = 33, kLeft = 37, kUp = 38,
              kRight = 39, kDown = 40, kKeypad0 = 96;

// MouseDownSteps takes the session size, two modifier flags and the current {small, large} steps.
// With the first flag the large step is a quarter of the size, 90 / 4 = 22; with only the second
// flag it is half, 45. The first flag wins when both are set.
TEST(SliderMouseDownTest, ModifiersChoosePageSize) {
    EXPECT_EQ(MouseDownSteps(90, {true, false}, {1, 5}), (SliderSteps{1, 22}));
    EXPECT_EQ(MouseDownSteps(90, {false, true}, {1, 5}), (SliderSteps{1, 45}));
    EXPECT_EQ(MouseDownSteps(90, {true, true}, {1, 5}), (SliderSteps{1, 22}));
    // Without flags the steps reset to {1, 1}, even when the small step had been 0.
    EXPECT_EQ(MouseDownSteps(90, {}, {0, 5}), (SliderSteps{1, 1}));
    // A tiny session never pages by zero.
    EXPECT_EQ(MouseDownSteps(3, {true, false}, {2, 1}), (SliderSteps{2, 1}));
}

// A pointer y in twips and the slider value a right-button click there should give.
struct JumpCase {
    int y;
    int value;
};

class RightButtonTest : public ::testing::TestWithParam<JumpCase> {};

// Positions up to the track start map to the minimum and positions from the track end onward map
// to the maximum. The midpoint, 195 + 1782 = 1977, lands on 45.
TEST_P(RightButtonTest, MapsPointerToValue) {
    // Track from 195 to 4000 - 240: 3565 twips for values 1 to 90.
    EXPECT_EQ(RightButtonValue({1, 90, 4000}, GetParam().y), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Jumps, RightButtonTest,
                         ::testing::Values(JumpCase{0, 1}, JumpCase{194, 1}, JumpCase{195, 1},
                                           JumpCase{195 + 3565 / 2, 45}, JumpCase{3760, 90},
                                           JumpCase{3761, 90}, JumpCase{3999, 90}));

// Height 435 leaves a track of zero length and 300 a negative one. Here a y past 195 gives the
// maximum and a y below it the minimum, instead of dividing by the track length.
TEST(RightButtonTest, SliderWithoutTrackDoesNotDivideByZero) {
    EXPECT_EQ(RightButtonValue({1, 90, 435}, 200), 90);
    EXPECT_EQ(RightButtonValue({1, 90, 300}, 100), 1);
}

// Up, Down and the two page keys set both steps to the same size: 1 without flags, 100 / 4 = 25
// with the first flag, and 100 / 2 = 50 with the second.
TEST(SliderKeyDownTest, StepsByKeyAndModifier) {
    const SliderSteps before{3, 7};
    for (int key : {kUp, kDown, kPageUp, 34}) {
        EXPECT_EQ(KeyDownSteps(key, 100, {}, before), (SliderSteps{1, 1})) << key;
        EXPECT_EQ(KeyDownSteps(key, 100, {true, false}, before), (SliderSteps{25, 25})) << key;
        EXPECT_EQ(KeyDownSteps(key, 100, {false, true}, before), (SliderSteps{50, 50})) << key;
    }
    // Left and Right always step by 1, whatever the flags.
    for (int key : {kLeft, kRight})
        EXPECT_EQ(KeyDownSteps(key, 100, {true, false}, before), (SliderSteps{1, 1})) << key;
    // Any other key returns the steps unchanged.
    EXPECT_EQ(KeyDownSteps('5', 100, {true, false}, before), before);
    // Half of a two-segment session is 1, so the steps stay {1, 1}.
    EXPECT_EQ(KeyDownSteps(kUp, 2, {false, true}, before), (SliderSteps{1, 1}));
}

// Feeds the keys in order, each starting from the entry state the previous key left. Only the last
// key's value and message survive in the result.
SliderEntryResult Type(const std::vector<int>& keys, int total) {
    SliderEntryResult result;
    for (int key : keys) result = SliderEntryKey(result.entry, key, total);
    return result;
}

// The expected entry state is {box shown, typed text}, together with the segment number chosen, if
// any.
struct TypingCase {
    const char* name;
    std::vector<int> keys;
    SliderEntry entry;
    std::optional<int> value;
};

class SliderTypingTest : public ::testing::TestWithParam<TypingCase> {};

TEST_P(SliderTypingTest, TypedSegmentNumbers) {
    const TypingCase& c = GetParam();
    // Every case types into a 90-segment session, so 90 is the cap.
    const SliderEntryResult result = Type(c.keys, 90);
    EXPECT_EQ(result.entry, c.entry);
    EXPECT_EQ(result.value, c.value);
    EXPECT_FALSE(result.message);
}

// A typed number above the count is replaced at once by "90". Enter closes the box, clears the
// text and yields the capped number. Backspace drops the last digit, so "45" becomes 4. Zero
// entered becomes 1. Escape closes the box without a value, and letters are ignored while the box
// stays open.
INSTANTIATE_TEST_SUITE_P(
    Typing, SliderTypingTest,
    ::testing::Values(
        TypingCase{"DigitsOpenTheBox", {'1', '2'}, {true, "12"}, std::nullopt},
        TypingCase{"KeypadDigits", {kKeypad0 + 4, kKeypad0 + 2}, {true, "42"}, std::nullopt},
        TypingCase{"TooLargeBecomesTheCount", {'1', '2', '7'}, {true, "90"}, std::nullopt},
        TypingCase{"EnterSelectsTheCappedNumber", {'1', '2', '7', kEnter}, {false, ""}, 90},
        TypingCase{"BackspaceRemovesLastDigit", {'4', '5', kBackspace, kEnter}, {false, ""}, 4},
        TypingCase{"EscapeDiscards", {'4', kEscape}, {false, ""}, std::nullopt},
        TypingCase{"EnterOnEmptyBoxChangesNothing", {kEnter}, {false, ""}, std::nullopt},
        TypingCase{"ZeroEnteredBecomesOne", {'0', kEnter}, {false, ""}, 1},
        TypingCase{"OtherKeysIgnored", {'7', 'A'}, {true, "7"}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Losing focus with "12" in an open box takes 12 and closes and clears the box, with no message.
TEST(SliderLostFocusTest, TakesTheTypedNumber) {
    const SliderEntryResult taken = SliderEntryLostFocus({true, "12"});
    EXPECT_EQ(taken.value, 12);
    EXPECT_EQ(taken.entry, (SliderEntry{false, ""}));
    EXPECT_FALSE(taken.message);
}

// "00" parses to zero, so it is raised to 1 and a message is logged.
TEST(SliderLostFocusTest, BelowOneBecomesOneWithAMessage) {
    const SliderEntryResult result = SliderEntryLostFocus({true, "00"});
    EXPECT_EQ(result.value, 1);
    ASSERT_TRUE(result.message);
    EXPECT_EQ(result.message->lines,
              std::vector<std::string>{"<VSlider2_LostFocus> 'txtVSliderValu2' < 1"});
}

// A hidden box is left alone. So is an open box holding exactly "0" or nothing: no value is taken
// and the box keeps its state.
TEST(SliderLostFocusTest, LeavesHiddenOrZeroBoxAlone) {
    for (const SliderEntry& entry : {SliderEntry{false, "12"}, SliderEntry{true, "0"},
                                     SliderEntry{true, ""}}) {
        const SliderEntryResult result = SliderEntryLostFocus(entry);
        EXPECT_EQ(result.entry, entry);
        EXPECT_FALSE(result.value);
    }
}

}  // namespace
}  // namespace lumetra

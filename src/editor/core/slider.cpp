// SPDX-License-Identifier: GPL-3.0-or-later
#include "slider.h"

#include <algorithm>

#include "key_codes.h"
#include "selection.h"

namespace lumetra {
namespace {

// The slider's end arrows: the thumb's track starts below the top one and ends above the bottom.
constexpr int kTrackTopTwips = 195;
// Twips kept clear below the track, for the bottom arrow.
constexpr int kTrackBottomMarginTwips = 240;

// Shift wins over Ctrl; for a total of 10 Shift gives 2 and Ctrl gives 5, and with a total of 3
// Shift's 0 is raised to 1.
int ModifiedStep(int total, SliderModifiers m) {
    int step = 1;
    if (m.shift) step = total / 4;
    else if (m.ctrl) step = total / 2;
    return std::max(step, 1);
}

std::optional<int> DigitOf(int keyCode) {
    if (keyCode >= '0' && keyCode <= '9') return keyCode - '0';
    // Digits from the keypad count the same as those from the main row.
    if (keyCode >= kKeyPadZero && keyCode <= kKeyPadNine) return keyCode - kKeyPadZero;
    return std::nullopt;
}

// Taking an entry hides the box and clears its text; a value is set only for a number, and 0
// becomes 1.
SliderEntryResult TakeEntry(const SliderEntry& entry) {
    SliderEntryResult result{{false, ""}, std::nullopt, std::nullopt};
    // An empty box holds no number; a slider Value of 0 would lie outside its range.
    if (const auto n = SegmentNumberText(entry.text)) result.value = std::max(*n, 1);
    return result;
}

}  // namespace

SliderSteps MouseDownSteps(int total, SliderModifiers modifiers, SliderSteps current) {
    // The small step keeps its current size, raised to at least 1; only the large step follows the
    // modifiers.
    return {std::max(current.small, 1), ModifiedStep(total, modifiers)};
}

// The y position maps linearly onto min … max; with height 2435 the track is 2000, so for min 1,
// max 101 and y = 1195 the result is 1 + 1000 × 100 / 2000 = 51.
int RightButtonValue(const TableSliderRange& r, int y) {
    const int track = r.height - kTrackTopTwips - kTrackBottomMarginTwips;
    if (y < kTrackTopTwips) return r.min;
    // A slider too short to have a track would otherwise divide by zero.
    if (y > r.height - kTrackBottomMarginTwips || track <= 0) return r.max;
    // The product is formed in long long so a long track and a wide range cannot overflow int.
    return r.min + static_cast<int>(static_cast<long long>(y - kTrackTopTwips) *
                                    (r.max - r.min) / track);
}

SliderSteps KeyDownSteps(int keyCode, int total, SliderModifiers modifiers, SliderSteps current) {
    switch (keyCode) {
        case kKeyUp:
        case kKeyDown:
        case kKeyPageUp:
        case kKeyPageDown: {
            // Up, Down, Page Up and Page Down set both steps to the modified step; Left and Right
            // set both to 1.
            const int step = ModifiedStep(total, modifiers);
            return {step, step};
        }
        case kKeyLeft:
        case kKeyRight:
            return {1, 1};
        default:
            return current;
    }
}

SliderEntryResult SliderEntryKey(const SliderEntry& entry, int keyCode, int total) {
    if (const auto digit = DigitOf(keyCode)) {
        std::string text = entry.text + static_cast<char>('0' + *digit);
        // A digit that would pass the total makes the text the total itself; with total 250, "30"
        // followed by 7 becomes "250".
        if (SegmentNumberText(text).value_or(total + 1) > total) text = std::to_string(total);
        return {{true, text}, std::nullopt, std::nullopt};
    }
    switch (keyCode) {
        case kKeyBackspace: {
            SliderEntry e = entry;
            // Backspace keeps the box's visibility and does nothing on empty text.
            if (!e.text.empty()) e.text.pop_back();
            return {e, std::nullopt, std::nullopt};
        }
        case kKeyEnter:
            return TakeEntry(entry);
        case kKeyEscape:
            // Escape hides and clears the box without setting a value.
            return {{false, ""}, std::nullopt, std::nullopt};
        default:
            return {entry, std::nullopt, std::nullopt};
    }
}

SliderEntryResult SliderEntryLostFocus(const SliderEntry& entry) {
    // A hidden box, the text "0" or text that is not a number is left as it is, with no value and
    // no message.
    if (!entry.visible || entry.text == "0") return {entry, std::nullopt, std::nullopt};
    const auto n = SegmentNumberText(entry.text);
    if (!n) return {entry, std::nullopt, std::nullopt};
    SliderEntryResult result = TakeEntry(entry);
    // Only zeros other than "0" reach here, for example "00", which sets the value 1 and shows the
    // message.
    if (*n < 1) result.message = MessageBoxText{"", {"<VSlider2_LostFocus> 'txtVSliderValu2' < 1"}};
    return result;
}

}  // namespace lumetra

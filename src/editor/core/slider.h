// SPDX-License-Identifier: GPL-3.0-or-later
// The table's vertical slider VSlider2: its steps, the right-button jump and the segment
// number typed into txtVSliderValu2 while the slider has the focus.
#pragma once

#include <optional>
#include <string>

#include "common/core/table_reports.h"

namespace lumetra {

struct SliderSteps {
    int small = 1;  // the arrow keys' step
    int large = 1;  // the page keys' step

    bool operator==(const SliderSteps&) const = default;
};

struct SliderModifiers {
    bool shift = false;
    bool ctrl = false;
};

// Left-button MouseDown: Shift pages by a quarter of the session, Ctrl by half.
SliderSteps MouseDownSteps(int total, SliderModifiers modifiers, SliderSteps current);

// Right-button MouseDown jumps straight to the value under the pointer (steps become 1).
struct TableSliderRange {
    int min = 1;
    int max = 1;
    int height = 0;  // twips
};
int RightButtonValue(const TableSliderRange& range, int y);

// A key pressed on the slider: the arrow and page keys take their steps from the modifiers
// before the slider moves; other keys leave the steps alone.
SliderSteps KeyDownSteps(int keyCode, int total, SliderModifiers modifiers, SliderSteps current);

// txtVSliderValu2.
struct SliderEntry {
    bool visible = false;
    std::string text;

    bool operator==(const SliderEntry&) const = default;
};
struct SliderEntryResult {
    SliderEntry entry;
    std::optional<int> value;  // the slider's new Value, which selects that segment
    std::optional<MessageBoxText> message;
};
// A key pressed while the slider has the focus.
SliderEntryResult SliderEntryKey(const SliderEntry& entry, int keyCode, int total);
// The slider losing the focus takes a typed number as if Enter had been pressed.
SliderEntryResult SliderEntryLostFocus(const SliderEntry& entry);

}  // namespace lumetra

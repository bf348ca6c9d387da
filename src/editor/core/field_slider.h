// SPDX-License-Identifier: GPL-3.0-or-later
// HSlider1, the slider shown under the selected segment buffer field: its set-up per
// field, its steps under the modifier keys and how its value becomes field text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "field_kinds.h"

namespace lumetra {

// Positions and sizes in twips. The value is in the unit shown, frequencies in tenths of Hz
// and times in tenths of a second.
struct SliderSetup {
    int min = 0;
    int max = 0;
    int value = 0;
    int largeChange = 0;
    int smallChange = 0;
    int tickFrequency = 0;
    int width = 0;
    int left = 0;
    int top = 0;
    bool facesStartRow = false;  // ticks and value tip toward the Start row
};

struct FieldSelection {
    SliderSetup slider;
    std::optional<std::string> rewrittenText;  // the field's corrected text, when it changed
};

// Clicking field 1 to 11 with the given text; field 0 (and any other) hides the slider.
std::optional<FieldSelection> SelectField(int field, std::string_view fieldText, char decimalSep);

// Step of a mouse press (LargeChange) or an arrow key (SmallChange) on the slider.
int SliderStep(FieldType type, bool shift, bool ctrl);

// Dragging the thumb snaps to the nearest multiple of the step, half a step rounding up.
int RoundToStep(int value, int step, int min, int max);

// A right-button release at x twips jumps to the matching place of the slider.
int SliderJumpValue(int x, int min, int max, int width);

// A field's value in slider units.
int SliderValueOf(FieldType type, double value);

// The field text for a slider value: "12.5", "8", "0:15.5".
std::string FieldTextFromSlider(FieldType type, int value, char decimalSep);

}  // namespace lumetra

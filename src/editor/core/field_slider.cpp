// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_slider.h"

#include <algorithm>
#include <array>

#include "common/core/number_text.h"
#include "common/core/time_text.h"
#include "field_value_check.h"

namespace lumetra {
namespace {

// Every field's slider has this same top edge in twips. Only its left edge moves with the field.
constexpr int kSliderTop = 1215;
// Left edge in twips of each buffer field, indexed by field number. SelectField shifts it left by
// the shape's leftOffset, so a field at 2115 with the frequency shape gets a slider at 2115 - 500
// = 1615.
constexpr std::array<int, kBufferFieldCount> kFieldLeft{8325, 1215, 2115, 3105, 4050, 5220,
                                                        1215, 2115, 3105, 4050, 5220, 6480};

struct SliderShape {
    int min, max, largeChange, smallChange, tickFrequency, width, leftOffset;
};

// Ranges are in slider units, so the frequency range of 5 to 500 is 0.5 to 50 Hz. The default
// shape serves time and any other type, with a tick every 600 tenths, one minute.
SliderShape ShapeOf(FieldType type) {
    switch (type) {
        case FieldType::Frequency: return {5, 500, 50, 1, 50, 1500, 500};
        case FieldType::Brightness: return {0, 15, 1, 1, 3, 1000, 250};
        case FieldType::Pitch: return {40, 600, 100, 10, 30, 1750, 500};
        default: return {kMinTimeTenths, kMaxTimeTenths, 5, 5, 600, 2300, 600};
    }
}

}  // namespace

std::optional<FieldSelection> SelectField(int field, std::string_view fieldText, char sep) {
    // Field 0 and anything at or past the field count give no slider.
    if (field < 1 || field >= kBufferFieldCount) return std::nullopt;
    const FieldType type = FieldTypeOf(field);
    const SliderShape shape = ShapeOf(type);
    FieldSelection out;
    // Times go through their own reader. Number fields are cleaned and clamped first, and their
    // text is handed back only when the check changed it.
    if (type == FieldType::Time) {
        TimeReading time = ReadTimeForSlider(fieldText, sep);
        out.slider.value = time.tenths;
        out.rewrittenText = time.rewrittenText;
    } else {
        CheckedValue checked = CheckNumberField(type, fieldText, sep);
        out.slider.value = SliderValueOf(type, checked.value);
        if (checked.corrected) out.rewrittenText = checked.text;
    }
    out.slider.min = shape.min;
    out.slider.max = shape.max;
    out.slider.largeChange = shape.largeChange;
    out.slider.smallChange = shape.smallChange;
    out.slider.tickFrequency = shape.tickFrequency;
    out.slider.width = shape.width;
    out.slider.left = kFieldLeft[field] - shape.leftOffset;
    out.slider.top = kSliderTop;
    out.slider.facesStartRow = IsStartRowField(field);
    return out;
}

int SliderStep(FieldType type, bool shift, bool ctrl) {
    // Columns: no modifier, Ctrl, Shift, Shift+Ctrl.
    auto pick = [&](int plain, int withCtrl, int withShift, int withBoth) {
        // Shift picks the right-hand pair and Ctrl the second of each pair, so pitch with
        // Shift+Ctrl steps 300.
        if (shift) return ctrl ? withBoth : withShift;
        return ctrl ? withCtrl : plain;
    };
    switch (type) {
        case FieldType::Frequency: return pick(1, 10, 100, 250);
        case FieldType::Brightness: return pick(1, 3, 5, 8);
        case FieldType::Pitch: return pick(10, 50, 100, 300);
        default: return pick(5, 10, 100, 600);
    }
}

int RoundToStep(int value, int step, int min, int max) {
    // 18 with step 5 leaves remainder 3 and drops to 15, then goes up to 20 because 6 >= 5. 17
    // stays at 15. A step of 0 or less only clamps.
    if (step > 0) {
        int remainder = value % step;
        value -= remainder;
        if (remainder * 2 >= step) value += step;
    }
    // A multiple of a coarse step can lie past either end (brightness 16, pitch 0).
    return std::clamp(value, min, max);
}

int SliderJumpValue(int x, int min, int max, int width) {
    constexpr int kLeftMargin = 195;
    constexpr int kRightMargin = 215;
    // Clicks in the margins pin to the ends. With width 1500 and range 5 to 500 the track is 1090
    // twips, so x 740 gives 5 + 545 * 495 / 1090 = 252.5, rounded half to even to 252.
    if (x < kLeftMargin) return min;
    if (x > width - kRightMargin) return max;
    const int track = width - kLeftMargin - kRightMargin;
    // A slider no wider than both margins has no track, and this also avoids dividing by zero.
    if (track <= 0) return min;
    double value = min + static_cast<double>(x - kLeftMargin) * (max - min) / track;
    return static_cast<int>(RoundHalfEven(value));
}

int SliderValueOf(FieldType type, double value) {
    return static_cast<int>(RoundHalfEven(type == FieldType::Frequency ? value * 10 : value));
}

std::string FieldTextFromSlider(FieldType type, int value, char sep) {
    switch (type) {
        // This is the inverse of SliderValueOf for frequencies: 125 shows as 12.5.
        case FieldType::Frequency: return FormatSingle(static_cast<float>(value) / 10.0f, sep);
        case FieldType::Time: return TimeTextFromTenths(value, sep);
        default: return std::to_string(value);
    }
}

}  // namespace lumetra

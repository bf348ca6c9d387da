// SPDX-License-Identifier: GPL-3.0-or-later
#include "stored_value_repair.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/core/time_text.h"

namespace lumetra {
namespace {

// NaN and negative values become 0, and anything above the device maximum, including positive
// infinity, becomes the maximum. For example, 60.0 is stored as 51.1 and -3.5 as 0.
void RepairFrequency(float& f) {
    if (std::isnan(f) || f < 0) f = 0;
    if (f > kMaxDeviceFrequency) f = kMaxDeviceFrequency;
}

// The byte cannot be negative, so only the upper bound applies. For example, a stored 200 comes
// back as 15.
void RepairBrightness(std::uint8_t& b) { b = static_cast<std::uint8_t>(std::min<int>(b, kMaxDeviceBrightness)); }

// The clamp is done in int, so -5 becomes 0 and 700 becomes 630.
void RepairPitch(std::int16_t& p) { p = static_cast<std::int16_t>(std::clamp<int>(p, 0, kMaxDevicePitch)); }

// The byte is read as unsigned so that bytes of 128 and up count as non-text instead of negative.
// Only space through tilde pass.
bool IsTextByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 32 && u < 127;
}

}  // namespace

SegmentRecord RepairStoredValues(const SegmentRecord& record, char decimalSep) {
    SegmentRecord r = record;
    for (float* f : {&r.Ch1FreqStart, &r.Ch1FreqFinish, &r.Ch2FreqStart, &r.Ch2FreqFinish}) RepairFrequency(*f);
    for (std::uint8_t* b : {&r.Ch1BriteStart, &r.Ch1BriteFinish, &r.Ch2BriteStart, &r.Ch2BriteFinish})
        RepairBrightness(*b);
    RepairPitch(r.PitchStart);
    RepairPitch(r.PitchFinish);
    // A time text made only of printable bytes is left exactly as stored. Only a text with a bad
    // byte is stripped of those bytes and normalised with the caller's decimal separator.
    if (!std::all_of(r.SegTime.begin(), r.SegTime.end(), IsTextByte)) {
        std::string text;
        std::copy_if(r.SegTime.begin(), r.SegTime.end(), std::back_inserter(text), IsTextByte);
        r.setSegTime(NormalizeTimeText(text, decimalSep));
    }
    return r;
}

}  // namespace lumetra

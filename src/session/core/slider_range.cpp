// SPDX-License-Identifier: GPL-3.0-or-later
#include "slider_range.h"

#include <algorithm>
#include <cmath>

#include "common/core/number_text.h"

namespace lumetra {

// The position is clamped first: with divisor 100, position 250 gives 2.5 and position 9000 gives
// the maximum over 100.
double SliderRange::valueAt(int position) const {
    return static_cast<double>(clamp(position)) / divisor;
}

int SliderRange::positionFor(double value) const {
    if (std::isnan(value)) return minimum;
    // Clamped before rounding, so the int cast never sees an out-of-range value.
    double scaled = std::clamp(value * divisor, static_cast<double>(minimum),
                               static_cast<double>(maximum));
    return static_cast<int>(RoundHalfEven(scaled));
}

int SliderRange::clamp(int position) const { return std::clamp(position, minimum, maximum); }

}  // namespace lumetra

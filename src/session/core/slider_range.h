// SPDX-License-Identifier: GPL-3.0-or-later
// The range of a value slider of the special-segment editors: whole positions shown as
// position / divisor.
#pragma once

namespace lumetra {

struct SliderRange {
    int minimum = 0;
    int maximum = 0;
    int divisor = 1;

    double valueAt(int position) const;
    // The nearest position for a shown or typed value, kept in range; NaN gives the minimum.
    int positionFor(double value) const;
    int clamp(int position) const;
};

}  // namespace lumetra

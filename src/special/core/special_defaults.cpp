// SPDX-License-Identifier: GPL-3.0-or-later
#include "special_defaults.h"

#include <algorithm>

namespace lumetra {

// Builds the defaults the program starts with. Only the first supplemental value starts checked,
// since i == 0 gives 1 and every other index gives 0.
SpecialSegmentDefaults BuiltInSpecialDefaults(char decimalSep) {
    SpecialSegmentDefaults d;
    d.biofeedback = {0, 15, 30, 95, 243, 98, 96, 104, 15, 131, 60, 25,
                     0, 17, 1,  2,  2,   85, 60, 71,  0,  192, 255, 255};
    const char* captions[kSupplementalParameterCount] = {"7.83", "15.66", "273.2", "200", "192", "37"};
    for (int i = 0; i < kSupplementalParameterCount; ++i) {
        std::string caption = captions[i];
        // Captions are written with '.' and rewritten with the caller's separator, so with ',' the
        // first caption becomes "7,83".
        std::replace(caption.begin(), caption.end(), '.', decimalSep);
        d.supplemental[static_cast<std::size_t>(i)] = {static_cast<std::int16_t>(i == 0 ? 1 : 0), caption};
    }
    return d;
}

}  // namespace lumetra

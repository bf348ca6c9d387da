// SPDX-License-Identifier: GPL-3.0-or-later
// What a new special segment starts from: the biofeedback block and the six supplemental
// values, as the user last kept them. The settings file stores them between runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "session/core/biofeedback_block.h"
#include "session/core/supplemental_block.h"

namespace lumetra {

// A supplemental value kept as a default: its check box and its caption text.
struct SupplementalDefault {
    std::int16_t checked = 0;
    std::string caption;
};

using SupplementalDefaults = std::array<SupplementalDefault, kSupplementalParameterCount>;

struct SpecialSegmentDefaults {
    BiofeedbackBlock biofeedback{};
    SupplementalDefaults supplemental{};
};

// The defaults the program starts with; the captions are written with `decimalSep`.
SpecialSegmentDefaults BuiltInSpecialDefaults(char decimalSep);

}  // namespace lumetra

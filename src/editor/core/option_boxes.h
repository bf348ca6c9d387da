// SPDX-License-Identifier: GPL-3.0-or-later
// The segment buffer's check boxes chkSegCtrl(0..14) and sound table buttons
// optSndTable(0..3): as the option bytes of a segment and back, and how the boxes enable
// and disable one another when one of them is clicked. Disabling never clears a box: its
// state stays as the user left it.
#pragma once

#include <array>

#include "session/core/option_interplay_bits.h"
#include "session/core/segment_coding.h"

namespace lumetra {

using OptionBoxValues = std::array<bool, kOptionBoxCount>;

// soundTable is the index of the checked optSndTable (0 to 3).
OptionBits OptionBitsFromChecks(const OptionBoxValues& optionBoxes, int soundTable,
                                bool isLastSegment);

struct OptionChecks {
    OptionBoxValues optionBoxes{};
    int soundTable = 0;
};
OptionChecks ChecksFromOptionBits(const OptionBits& bits);

struct OptionControls {
    std::array<bool, kOptionBoxCount> checked{};
    std::array<bool, kOptionBoxCount> enabled{};
    bool soundTablesEnabled = true;  // optSndTable(0..3)
    bool ch2FreqEnabled = true;      // txtSegPram(3) and txtSegPram(8)
};

// The states after a chkSegCtrl Click; boxes that no rule governs keep their enabled state.
OptionControls ApplyOptionInterplay(OptionControls controls);

}  // namespace lumetra

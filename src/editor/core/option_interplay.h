// How the option check boxes of the segment buffer enable and disable one another when
// one of them is clicked. Disabling never clears a box: its state stays as the user left it.
#pragma once

#include <array>

#include "session/core/option_interplay_bits.h"

namespace lumetra {

struct OptionControls {
    std::array<bool, kOptionBoxCount> checked{};
    std::array<bool, kOptionBoxCount> enabled{};
    bool soundTablesEnabled = true;  // optSndTable(0..3)
    bool ch2FreqEnabled = true;      // txtSegPram(3) and txtSegPram(8)
};

// The states after a chkSegCtrl Click; boxes that no rule governs keep their enabled state.
OptionControls ApplyOptionInterplay(OptionControls controls);

}  // namespace lumetra

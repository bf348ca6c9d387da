// The segment buffer's check boxes chkSegCtrl(0..14) and sound table buttons
// optSndTable(0..3) as the option bytes of a segment, and back.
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

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The 29 columns of the printed session table. Each column is as wide as its sample text
// in the printer's font, so the table follows whatever font the user picked.
#pragma once

#include <array>

namespace lumetra {

inline constexpr int kPrintColumnCount = 29;

// The sample text of column 1 to 29.
const char* PrintColumnSample(int column);

// The first columns of the groups that separator lines divide: margin with segment number,
// time, frequencies and brightness; light options; pitch; sound options.
inline constexpr std::array<int, 4> kPrintColumnGroupStarts{1, 12, 19, 21};

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The table text of a sound table: the values view of the generator and the content of
// its assembler include files.
#pragma once

#include <string>

#include "wave_synthesis.h"

namespace lumetra {

// Sixteen lines of "   Dc.B  " and sixteen values right-aligned in three characters,
// separated by commas, each line ended by CR LF.
std::string SoundTableText(const SoundSamples& samples);

// "SoundTable1.inc" ... "SoundTable4.inc" for table n = 1 ... 4.
std::string SoundIncludeFileName(int table);

// The include file: the table text and one more CR LF.
std::string SoundIncludeFileText(const SoundSamples& samples);

}  // namespace lumetra

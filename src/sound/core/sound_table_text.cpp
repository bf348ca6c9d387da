// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_table_text.h"

#include <cstdio>

namespace lumetra {
namespace {

constexpr int kValuesPerLine = 16;

}  // namespace

std::string SoundTableText(const SoundSamples& samples) {
    std::string text;
    for (int i = 0; i < kSoundTableSize; ++i) {
        // The prefix opens each group of kValuesPerLine values, at i = 0, 16, 32 and so on.
        if (i % kValuesPerLine == 0) text += "   Dc.B  ";
        char value[8];
        // "%3d" right-aligns each value in three characters, so 7 becomes "  7".
        std::snprintf(value, sizeof value, "%3d", samples[i]);
        text += value;
        // The last value of each line (i % 16 == 15) takes CR LF instead of a comma, so no line
        // ends with a trailing comma.
        text += (i % kValuesPerLine == kValuesPerLine - 1) ? "\r\n" : ",";
    }
    return text;
}

std::string SoundIncludeFileName(int table) {
    return "SoundTable" + std::to_string(table) + ".inc";
}

std::string SoundIncludeFileText(const SoundSamples& samples) {
    return SoundTableText(samples) + "\r\n";
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The timeline as a table of text, one row per record, for scripts: the CSV of
// "lumetra-tool timeline" and, cell for cell, its JSON.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "timeline.h"

namespace lumetra {

inline constexpr std::array<const char*, 16> kTimelineColumns = {
    "segment",         "kind",           "start_s",           "duration_s",
    "typed_time",      "ch1_freq_start", "ch1_freq_finish",   "ch1_brite_start",
    "ch1_brite_finish", "ch2_freq_start", "ch2_freq_finish",  "ch2_brite_start",
    "ch2_brite_finish", "pitch_start",    "pitch_finish",      "sound_table"};

// Columns whose cells are words rather than numbers.
inline bool IsTextColumn(std::size_t column) { return column == 1 || column == 4; }

// A cell is empty (nothing) where a special record has no value.
using TimelineRow = std::array<std::optional<std::string>, kTimelineColumns.size()>;

// Seconds with one decimal ("19.5"), frequencies in Hz with one decimal, the rest whole.
std::vector<TimelineRow> TimelineRows(const Timeline& timeline);

// The rows under a header line, one per line; a cell holding a comma or a quote is quoted
// as RFC 4180 has it.
std::string TimelineCsv(const Timeline& timeline);

}  // namespace lumetra

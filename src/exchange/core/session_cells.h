// SPDX-License-Identifier: GPL-3.0-or-later
// A session as the open formats hold it: one segment per row (CSV) or object (JSON), each
// value as text under a named column. A biofeedback segment, two records in the session
// file, is one row; the device bytes follow from the values and are not written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "session/core/segment_record.h"

namespace lumetra {

inline constexpr const char* kExchangeFormatName = "Lumetra session";
inline constexpr int kExchangeFormatVersion = 1;

// How a column's text is written in JSON: as a number, true or false, or a string.
enum class CellType { Whole, Number, Boolean, Text };

struct ExchangeColumn {
    std::string name;
    CellType type;
};

// Every column, in the order of a CSV row: "Segment", "Kind", the regular segment's values
// and options, then the supplemental and the biofeedback parameters.
const std::vector<ExchangeColumn>& ExchangeColumns();
// Index into ExchangeColumns(), or nothing for an unknown name.
std::optional<std::size_t> ColumnIndex(const std::string& name);

// A segment's cells by column; nothing where the column does not apply to its kind.
using SegmentCells = std::vector<std::optional<std::string>>;

// Throws ExchangeError for a broken biofeedback pair, which no row can hold.
std::vector<SegmentCells> CellsOfSession(const std::vector<SegmentRecord>& records);

// A segment as read, with where it stands for the messages: "line 4" and "column" for CSV,
// "segment 4" and "key" for JSON.
struct InputSegment {
    std::string place;
    std::string cellWord;
    SegmentCells cells;
};

// The session the segments describe, every record re-coded as saving does, its time texts in
// the standard form with `decimalSep`. Throws ExchangeError naming the place of the first
// value that is missing, not allowed or out of range, or the segment that breaks a placement
// rule.
std::vector<SegmentRecord> SessionOfCells(const std::vector<InputSegment>& segments,
                                          char decimalSep);

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the printed session table, field by field. Field k of a row prints at the left
// edge of column k + 1. Rows are kept as lists of fields rather than comma-joined text so that
// a decimal comma or a comma in a session name cannot shift the fields after it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "session/core/biofeedback_block.h"
#include "session/core/segment_record.h"
#include "session/core/supplemental_block.h"

namespace lumetra {

using PrintRow = std::vector<std::string>;

// "a,b,,c," → {"a", "b", "", "c"}: every field is closed by a comma.
PrintRow SplitPrintRow(std::string_view text);
// The reverse: each field followed by a comma.
std::string PrintRowText(const PrintRow& row);

// ",Name:,," + name + … "Session Time" … + time: the name may run across the empty
// columns after it.
PrintRow PrintTitleRow(std::string_view sessionName, std::string_view sessionTime);

std::vector<PrintRow> RegularPrintHeader();
std::vector<PrintRow> SupplementalPrintHeader();
std::vector<PrintRow> BiofeedbackPrintHeader();

// A regular segment: number, time, frequencies, brightness, light option marks, pitch,
// sound table, sound option marks and the biofeedback-control mark.
PrintRow RegularPrintRow(const SegmentRecord& record, char decimalSep);

// The beat-frequency ratio of a code 0 to 5: "2.0", "1.5", "1.33", "0.75", "0.67", "0.50".
std::string PrintRatioText(std::uint8_t code, char decimalSep);

// The header, then "Data" with each parameter's value and active mark under its header pair.
std::vector<PrintRow> SupplementalPrintBlock(const SupplementalSettings& settings, char decimalSep);

// Header rows and the values under them: the four channel functions under the first two
// header rows, pitch and volume under the last two. Each function gives its sensor, start,
// finish and the sensitivity of its sensor ("%" for skin response, " F" for temperature).
std::vector<PrintRow> BiofeedbackPrintBlock(const BiofeedbackSettings& settings, char decimalSep);

}  // namespace lumetra

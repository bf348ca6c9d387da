// SPDX-License-Identifier: GPL-3.0-or-later
// Values as the open formats write them: times as minutes:seconds.tenths with ".", numbers as
// the shortest text that reads back to the same value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "session/core/segment_record.h"

namespace lumetra {

// "0:20.0": one or two digits of minutes, two of seconds below 60, one of tenths.
std::optional<int> ParseTimeTenths(std::string_view text);
std::string TimeText(int tenths);
// The time as the program stores it: seven characters, right-aligned, the PC's separator.
std::string StoredTimeText(int tenths, char decimalSep);
// A record's time in tenths: its text read as written, or as the device codes it when the
// text is not in the usual form.
int RecordTenths(const SegmentRecord& record);

// The shortest text of a double that reads back to it: "7.83", "150".
std::string RoundTripText(double value);

}  // namespace lumetra

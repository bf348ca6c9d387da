// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a session from the JSON that SessionJsonText writes, with Qt's JSON parser.
#pragma once

#include <string_view>
#include <vector>

#include "exchange/core/exchange_file.h"
#include "session/core/segment_record.h"

namespace lumetra {

// Nesting deeper than this is refused before the parser sees the text.
inline constexpr int kDeepestJson = 8;

// Throws ExchangeError: for a syntax error with its line and column, for a value with its
// segment and key.
std::vector<SegmentRecord> ReadSessionJson(std::string_view text, char decimalSep);

// The session of a text in either format.
std::vector<SegmentRecord> ImportText(std::string_view text, ExchangeFormat format,
                                      char decimalSep);

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "json_text.h"

#include <charconv>
#include <cmath>

#include "common/core/printable_text.h"
#include "session_cells.h"

namespace lumetra {

// The quote and the backslash are the only bytes given a backslash; with keepUtf8 and
// keepLineBreaks off, line breaks and multi-byte sequences are escaped too, so the result is plain
// ASCII between the quotes.
std::string JsonString(std::string_view bytes) {
    return "\"" +
           EscapedText(bytes, {.keepUtf8 = false, .keepLineBreaks = false, .backslashed = "\"\\"}) +
           "\"";
}

std::string JsonNumber(float value) {
    if (!std::isfinite(value)) return "null";
    // std::to_chars with no format gives the shortest round-trip form of a float, which stays well
    // under 32 characters; NaN and infinities never get here.
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Built by hand: two-space indent, one line per segment object, and no key at all for a cell that
// does not apply to the segment's kind.
std::string SessionJsonText(const std::vector<SegmentRecord>& records) {
    const std::vector<ExchangeColumn>& columns = ExchangeColumns();
    std::string out = "{\n  \"Format\": " + JsonString(kExchangeFormatName) +
                      ",\n  \"Version\": " + std::to_string(kExchangeFormatVersion) +
                      ",\n  \"Segments\": [";
    const std::vector<SegmentCells> segments = CellsOfSession(records);
    for (std::size_t s = 0; s < segments.size(); ++s) {
        // The comma goes before every segment but the first, so the array never ends in a comma.
        out += s ? ",\n    {" : "\n    {";
        bool first = true;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (!segments[s][i]) continue;
            out += first ? "" : ", ";
            first = false;
            const std::string& cell = *segments[s][i];
            // Whole, Number and Boolean cells are written bare, so their text must already be a
            // JSON number or true or false; only Text cells are quoted and escaped.
            out += JsonString(columns[i].name) + ": " +
                   (columns[i].type == CellType::Text ? JsonString(cell) : cell);
        }
        out += "}";
    }
    // With no records the array is still written, as "[" then a line holding "  ]".
    return out + "\n  ]\n}\n";
}

}  // namespace lumetra

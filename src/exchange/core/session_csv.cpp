// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_csv.h"

#include "common/core/printable_text.h"
#include "csv_text.h"
#include "exchange_error.h"
#include "session_cells.h"

namespace lumetra {
namespace {

// The first header cell, e.g. "Lumetra session 1"; it stands above the "Segment" column, whose
// name is not written.
std::string FormatCell() {
    return kExchangeFormatName + std::string(" ") + std::to_string(kExchangeFormatVersion);
}

// Three outcomes: an exact match passes; the format name with another version, e.g. "Lumetra
// session 2", is refused as "format version 2: this program reads version 1"; anything else is
// refused as not a session at all.
void CheckFormatCell(const std::string& cell) {
    const std::string prefix = kExchangeFormatName + std::string(" ");
    if (cell == FormatCell()) return;
    // rfind at position 0 is a starts-with test.
    if (cell.rfind(prefix, 0) == 0)
        throw ExchangeError("line 1, column 1", "format version " + cell.substr(prefix.size()) +
                                                    ": this program reads version " +
                                                    std::to_string(kExchangeFormatVersion));
    throw ExchangeError(
        "line 1, column 1",
        QuotedText(FormatCell()) + " (a Lumetra session in CSV), not " + QuotedText(cell));
}

// For each field of a row, the column it holds.
std::vector<std::size_t> HeaderColumns(const CsvRow& header) {
    // The first field holds the format cell, not a column name, yet its column is always the first
    // one, the segment numbers.
    CheckFormatCell(header.fields[0]);
    const std::vector<ExchangeColumn>& columns = ExchangeColumns();
    std::vector<std::size_t> order{*ColumnIndex(columns[0].name)};
    std::vector<bool> seen(columns.size());
    seen[order[0]] = true;
    for (std::size_t i = 1; i < header.fields.size(); ++i) {
        const std::string place = "line 1, column " + std::to_string(i + 1);
        const std::optional<std::size_t> index = ColumnIndex(header.fields[i]);
        // Column 0 is refused by name too, because its place is fixed at the first field.
        if (!index || *index == 0)
            throw ExchangeError(place, "a column name, not " + QuotedText(header.fields[i]));
        // `seen` catches a column named twice, as the JSON reader refuses a repeated key.
        if (seen[*index])
            throw ExchangeError(place,
                                "each column once; " + QuotedText(header.fields[i]) + " again");
        seen[*index] = true;
        order.push_back(*index);
    }
    // Every column must be present even if no row of the file uses it.
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (!seen[i])
            throw ExchangeError("line 1",
                                "the column " + QuotedText(columns[i].name) + ", which is missing");
    // order[i] is the column of field i, e.g. a header "Lumetra session 1,Kind,…" gives 0, then
    // the index of "Kind", and so on.
    return order;
}

}  // namespace

// The header names every column but the first, whose place the format cell takes; cells that do
// not apply become empty fields, which reading turns back into absent cells.
std::string SessionCsv(const std::vector<SegmentRecord>& records) {
    const std::vector<ExchangeColumn>& columns = ExchangeColumns();
    std::vector<std::string> header{FormatCell()};
    for (std::size_t i = 1; i < columns.size(); ++i) header.push_back(columns[i].name);
    std::string out = CsvLine(header);
    for (const SegmentCells& cells : CellsOfSession(records)) {
        std::vector<std::string> fields;
        for (const std::optional<std::string>& cell : cells) fields.push_back(cell.value_or(""));
        out += CsvLine(fields);
    }
    return out;
}

std::vector<SegmentRecord> ReadSessionCsv(std::string_view text, char decimalSep) {
    // Spreadsheets saving "CSV UTF-8" put a byte order mark in front.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const std::vector<CsvRow> rows = ReadCsv(text);
    // Reached for an empty text, or one holding only the byte order mark.
    if (rows.empty())
        throw ExchangeError("line 1", QuotedText(FormatCell()) + " and the column names");
    const std::vector<std::size_t> order = HeaderColumns(rows[0]);
    std::vector<InputSegment> segments;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const CsvRow& row = rows[r];
        // Spreadsheets leave empty lines at the end.
        if (row.fields.size() == 1 && row.fields[0].empty()) continue;
        const std::string place = "line " + std::to_string(row.line);
        // Rows must have exactly as many fields as the header, so column placement by `order`
        // cannot fall outside a row.
        if (row.fields.size() != order.size())
            throw ExchangeError(place, std::to_string(order.size()) +
                                           " fields, as many as the header has, not " +
                                           std::to_string(row.fields.size()));
        InputSegment segment{place, "column", SegmentCells(order.size())};
        for (std::size_t i = 0; i < order.size(); ++i)
            if (!row.fields[i].empty()) segment.cells[order[i]] = row.fields[i];
        segments.push_back(std::move(segment));
    }
    // Values, ranges and placement rules are all checked there, with each segment's line as its
    // place.
    return SessionOfCells(segments, decimalSep);
}

}  // namespace lumetra

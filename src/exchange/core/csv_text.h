// SPDX-License-Identifier: GPL-3.0-or-later
// Comma-separated values as RFC 4180 has them: fields separated by commas, records by CR LF
// (a lone LF is read too), a field in double quotes may hold commas, line breaks and quotes
// written twice.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lumetra {

struct CsvRow {
    int line = 0;  // the line the row starts on, from 1
    std::vector<std::string> fields;
};

// What a reader takes before it refuses the text, so that hostile input ends quickly.
struct CsvLimits {
    std::size_t rows = 4000;
    std::size_t fieldsPerRow = 200;
    std::size_t fieldSize = 1000;
};

// Every row of the text; an empty last line is no row. Throws ExchangeError naming the line
// and column of a broken quote or a limit passed.
std::vector<CsvRow> ReadCsv(std::string_view text, const CsvLimits& limits = {});

// One row with its CR LF; fields holding a comma, quote or line break, or starting or ending
// with a blank, are quoted.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace lumetra

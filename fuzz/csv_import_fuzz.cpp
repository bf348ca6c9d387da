// SPDX-License-Identifier: GPL-3.0-or-later
// Any text as a session in CSV: the reader refuses it with its place or reads a session that
// goes out and back in unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exchange/core/csv_text.h"
#include "exchange/core/exchange_error.h"
#include "exchange/core/session_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        for (const lumetra::CsvRow& row : lumetra::ReadCsv(text))
            if (row.fields.empty() || row.line < 1) std::abort();
    } catch (const lumetra::ExchangeError&) {
    }
    try {
        const auto records = lumetra::ReadSessionCsv(text, ',');
        if (records.empty() || records.size() > lumetra::kMaxSegments) std::abort();
        const std::string csv = lumetra::SessionCsv(records);
        const auto back = lumetra::ReadSessionCsv(csv, ',');
        if (back != records || lumetra::SessionCsv(back) != csv) std::abort();
    } catch (const lumetra::ExchangeError&) {
    }
    return 0;
}

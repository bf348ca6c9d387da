// SPDX-License-Identifier: GPL-3.0-or-later
// Any text as a session in JSON: Qt's parser behind the program's own depth and size checks
// refuses it with its place or reads a session that goes out and back in unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "exchange/core/exchange_error.h"
#include "exchange/core/json_text.h"
#include "exchange/qt/session_json_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto records = lumetra::ReadSessionJson(text, '.');
        if (records.empty() || records.size() > lumetra::kMaxSegments) std::abort();
        const std::string json = lumetra::SessionJsonText(records);
        const auto back = lumetra::ReadSessionJson(json, '.');
        if (back != records || lumetra::SessionJsonText(back) != json) std::abort();
    } catch (const lumetra::ExchangeError&) {
    }
    return 0;
}

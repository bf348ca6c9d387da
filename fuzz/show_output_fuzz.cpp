// SPDX-License-Identifier: GPL-3.0-or-later
// Any whole records as `lumetra-tool show` lists them: the JSON is valid with one element
// per record, and the text is printable with four lines per record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "json_check.h"
#include "session_json.h"
#include "session_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumetra;
    std::vector<SegmentRecord> records;
    for (std::size_t at = 0; at + kRecordSize <= size; at += kRecordSize) {
        RecordBytes bytes;
        std::copy_n(data + at, kRecordSize, bytes.begin());
        records.push_back(DecodeRecord(bytes));
    }

    std::ostringstream json;
    WriteSessionJson(records, json);
    if (JsonCheck(json.str()).topLevelCount() != records.size()) std::abort();

    for (char decimalSep : {'.', ','}) {
        std::ostringstream out;
        WriteSessionText(records, decimalSep, out);
        const std::string text = out.str();
        for (char c : text)
            if (c != '\n' && (c < 0x20 || c > 0x7e)) std::abort();
        if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) != 4 * records.size())
            std::abort();
    }
    return 0;
}

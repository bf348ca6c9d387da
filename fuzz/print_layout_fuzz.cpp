// SPDX-License-Identifier: GPL-3.0-or-later
// Any records, session name, font sizes and page height as a printout: building the rows and
// laying out the pages ends, every text of the rows is placed once at a finite, non-negative
// place, and a session name with commas stays one field of the title.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "editor/core/table_records.h"
#include "print/core/print_document.h"
#include "print/core/print_layout.h"

namespace {

constexpr std::size_t kSettingsSize = 5 + lumetra::kPrintColumnCount;
constexpr std::size_t kMaxRecords = 400;

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace

// Bytes: decimal separator, line height, page height in lines, width of a letter (0: no
// measuring), name length, the 29 column widths, the name, then whole 45-byte records.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumetra;
    if (size < kSettingsSize) return 0;
    const char decimalSep = data[0] % 2 ? ',' : '.';
    PrintMetrics metrics;
    metrics.lineHeight = data[1] / 4.0;
    const double pageHeight = data[2] * metrics.lineHeight / 8.0;
    const double letterWidth = data[3] / 8.0;
    if (letterWidth > 0)
        metrics.textWidth = [letterWidth](const std::string& text) { return letterWidth * text.size(); };
    for (int k = 0; k < kPrintColumnCount; ++k) metrics.columnWidths[k] = data[5 + k] / 2.0;
    std::span<const std::uint8_t> rest(data + kSettingsSize, size - kSettingsSize);
    const std::size_t nameSize = std::min<std::size_t>(data[4], rest.size());
    const std::string name(rest.begin(), rest.begin() + nameSize);
    rest = rest.subspan(nameSize);

    std::vector<SegmentRecord> records;
    for (; rest.size() >= std::size_t{kRecordSize} && records.size() < kMaxRecords;
         rest = rest.subspan(kRecordSize)) {
        RecordBytes bytes;
        std::copy_n(rest.begin(), kRecordSize, bytes.begin());
        records.push_back(DecodeRecord(bytes));
    }
    const SessionRecords session = RecordsOf(records);

    const PrintDocument doc = BuildPrintDocument(session, name, decimalSep);
    if (std::count(doc.title.begin(), doc.title.end(), name) == 0) std::abort();
    std::size_t rowTexts = 0;
    for (const PrintBlock& block : doc.blocks)
        for (const PrintRow& row : block.rows)
            rowTexts += std::count_if(row.begin(), row.end(), [](const std::string& t) { return !IsBlank(t); });

    const std::vector<PrintPage> pages = LayOutPrintPages(doc, metrics, pageHeight);
    if (pages.empty()) std::abort();
    std::size_t placed = 0;
    for (const PrintPage& page : pages) {
        for (const PlacedField& field : page.fields) {
            if (!std::isfinite(field.x) || !std::isfinite(field.y) || field.x < 0 || field.y < 0 ||
                IsBlank(field.text))
                std::abort();
            ++placed;
        }
        for (const SeparatorLine& line : page.separators)
            if (!std::isfinite(line.x) || line.top > line.bottom) std::abort();
    }
    if (placed < rowTexts) std::abort();
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline_table.h"

namespace lumetra {
namespace {

// An absent cell becomes an empty field. A cell with none of comma, quote, CR or LF is written as
// it is. Otherwise it is wrapped in quotes and each quote inside is doubled, so a"b is written as
// "a""b".
std::string CsvCell(const std::optional<std::string>& cell) {
    if (!cell) return {};
    if (cell->find_first_of(",\"\r\n") == std::string::npos) return *cell;
    std::string quoted = "\"";
    for (char c : *cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

// Rows follow the timeline's record order. Columns 0 to 3 are filled for every record. Columns 4
// to 15 are filled only for regular records and stay absent for special ones, so the CSV leaves
// them empty. TenthsText is called with its default '.', so the table never uses the user's
// decimal separator.
std::vector<TimelineRow> TimelineRows(const Timeline& timeline) {
    std::vector<TimelineRow> rows;
    rows.reserve(timeline.records.size());
    for (const TimelineRecord& r : timeline.records) {
        TimelineRow row;
        row[0] = std::to_string(r.segment);
        row[1] = KindName(r.kind);
        row[2] = TenthsText(r.startTenths);
        row[3] = TenthsText(r.durationTenths);
        if (r.isRegular()) {
            const auto whole = [](int v) { return std::to_string(v); };
            const SegmentEnds& e = r.ends;
            row[4] = r.typedTime;
            row[5] = TenthsText(e.ch1.startTenthsHz);
            row[6] = TenthsText(e.ch1.finishTenthsHz);
            row[7] = whole(e.ch1.startBrightness);
            row[8] = whole(e.ch1.finishBrightness);
            row[9] = TenthsText(e.ch2.startTenthsHz);
            row[10] = TenthsText(e.ch2.finishTenthsHz);
            row[11] = whole(e.ch2.startBrightness);
            row[12] = whole(e.ch2.finishBrightness);
            row[13] = whole(e.pitchStartHz);
            row[14] = whole(e.pitchFinishHz);
            row[15] = whole(r.soundTable);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string TimelineCsv(const Timeline& timeline) {
    std::string csv;
    // The header comes from kTimelineColumns. A comma goes before every name but the first. The
    // names hold no character that needs quoting, so they are written unquoted.
    for (std::size_t c = 0; c < kTimelineColumns.size(); ++c) csv += (c ? "," : "") + std::string(kTimelineColumns[c]);
    csv += "\n";
    // Each TimelineRow has kTimelineColumns.size() cells, so every line has as many fields as the
    // header.
    for (const TimelineRow& row : TimelineRows(timeline)) {
        for (std::size_t c = 0; c < row.size(); ++c) csv += (c ? "," : "") + CsvCell(row[c]);
        csv += "\n";
    }
    return csv;
}

}  // namespace lumetra

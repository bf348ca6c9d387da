// SPDX-License-Identifier: GPL-3.0-or-later
// Any records as a timeline: building it ends, times only grow and add up to the total, the
// segment playing at any time is a regular record (or none for a session without one),
// every row of the CSV has its sixteen cells, and every tooltip can be made.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "session/core/segment_record.h"
#include "timeline/core/timeline.h"
#include "timeline/core/timeline_table.h"
#include "timeline/core/timeline_tooltip.h"

// Bytes: the decimal separator, then whole 45-byte records.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumetra;
    if (size < 1) return 0;
    const char decimalSep = data[0] % 2 ? ',' : '.';
    std::vector<SegmentRecord> records;
    for (std::size_t at = 1; at + kRecordSize <= size && records.size() < 400; at += kRecordSize) {
        RecordBytes bytes;
        std::copy_n(data + at, kRecordSize, bytes.begin());
        records.push_back(DecodeRecord(bytes));
    }
    const Timeline timeline = BuildTimeline(records, decimalSep);
    if (timeline.records.size() != records.size()) std::abort();
    long long clock = 0;
    bool anyRegular = false;
    for (const TimelineRecord& r : timeline.records) {
        if (r.startTenths != clock || r.durationTenths < 0) std::abort();
        clock += r.durationTenths;
        anyRegular = anyRegular || r.isRegular();
        (void)TimelineTooltip(r, decimalSep);
    }
    if (clock != timeline.totalTenths) std::abort();
    for (long long t : {0LL, timeline.totalTenths / 2, timeline.totalTenths, timeline.totalTenths + 1}) {
        const int n = timeline.segmentAt(t);
        if (!anyRegular ? n != 0 : (n < 1 || !timeline.records[static_cast<std::size_t>(n - 1)].isRegular()))
            std::abort();
    }
    for (const TimelineRow& row : TimelineRows(timeline))
        if (!row[0] || !row[1] || !row[2] || !row[3]) std::abort();
    return 0;
}

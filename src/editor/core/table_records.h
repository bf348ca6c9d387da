// SPDX-License-Identifier: GPL-3.0-or-later
// The session as the table reads it: record by number, and the playing time up to a record
// from running sums, so that neither grows with the session; and the time panel
// fraTimeManager's totals made from them.
#pragma once

#include <functional>
#include <string>

#include "session/core/segment_record.h"
#include "session/core/session_document.h"

namespace lumetra {

struct SessionRecords {
    int total = 0;  // records in the session
    // Record n, 1 to total.
    std::function<SegmentRecord(int n)> read;
    // The device's playing time of records 1 through n (0 to total), in tenths of a second;
    // only the time panel asks for it.
    std::function<long long(int n)> tenthsThrough;

    SegmentKind kindOf(int n) const { return read(n).kind(); }
};

// A session's records in memory, the running times summed once; the records must outlive
// the view, which reads them as they are but keeps the times of when it was made.
SessionRecords RecordsOf(const std::vector<SegmentRecord>& records);

// The open session's records as it holds them; the session must outlive the view. The
// view follows edits in place; after a structure edit the table needs a new one.
SessionRecords RecordsOf(const SessionDocument& session);

// The time panel: the device's playing time up to and after the slider's segment.
struct TimeTotals {
    std::string throughSlider;  // lblTimeTrack(0): records 1 through the slider's record
    std::string afterSlider;    // lblTimeTrack(1): the records after it through the last
};

TimeTotals SessionTimeTotals(const SessionRecords& records, int sliderRecord);

}  // namespace lumetra

// The session as the table reads it: record by number, never the whole file at once.
#pragma once

#include <functional>

#include "session/core/segment_record.h"

namespace lumetra {

struct SessionRecords {
    int total = 0;  // TotalNumbrOfRecrds
    // Record n, 1 to total.
    std::function<SegmentRecord(int n)> read;

    SegmentKind kindOf(int n) const { return read(n).kind(); }
};

}  // namespace lumetra

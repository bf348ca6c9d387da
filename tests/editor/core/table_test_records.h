// SPDX-License-Identifier: GPL-3.0-or-later
// Small sessions for the table's tests, written as one letter per record:
// R regular, A and B the two records of a biofeedback segment, S supplemental.
#pragma once

#include <string_view>
#include <vector>

#include "editor/core/table_records.h"
#include "session/core/segment_record.h"

namespace lumetra::testing {

inline std::vector<SegmentRecord> RecordsOfKinds(std::string_view kinds) {
    std::vector<SegmentRecord> records;
    for (char k : kinds) {
        SegmentRecord r = DefaultSegment('.');
        r.SegNum = static_cast<std::int16_t>(records.size() + 1);
        if (k == 'A') r.KindFlags = 0x20, r.setSegTime("BF Seg1");
        if (k == 'B') r.KindFlags = 0x40, r.setSegTime("BF Seg2");
        if (k == 'S') r.KindFlags = 0x60, r.setSegTime("SpclSeg");
        records.push_back(r);
    }
    return records;
}

// Reads the vector by record number; the vector must outlive the view.
inline SessionRecords ViewOf(const std::vector<SegmentRecord>& records) {
    return RecordsOf(records);
}

}  // namespace lumetra::testing

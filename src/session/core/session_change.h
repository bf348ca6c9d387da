// SPDX-License-Identifier: GPL-3.0-or-later
// One change to an open session as the document made it: the records it touched before and
// after, enough to take the change back and to make it again.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "segment_record.h"

namespace lumetra {

// A record to write over the session's record of the same number (from 1).
struct RecordEdit {
    int number;
    SegmentRecord record;
};

struct SessionChange {
    // What the user did, in words ("Set All Ch 1 Brightness"); empty when unnamed.
    std::string action;
    // An edit in place: the records it changed, as they were and as they became, by number.
    std::vector<RecordEdit> before;
    std::vector<RecordEdit> after;
    // A structure edit (cut, paste, insert, delete): the whole session before and after.
    bool structural = false;
    std::vector<SegmentRecord> wholeBefore;
    std::vector<SegmentRecord> wholeAfter;

    // The first and last record numbers the change touched (for a structure edit, the first
    // record that differs and the end of the longer session).
    int firstRecord() const;
    int lastRecord() const;
    // The memory the change holds, for bounding the history.
    std::size_t bytes() const;
};

}  // namespace lumetra

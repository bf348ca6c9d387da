// SPDX-License-Identifier: GPL-3.0-or-later
// A finding's fix made on the session: records written in place, or records removed and the
// session renumbered and re-coded as a structure edit leaves it.
#pragma once

#include <vector>

#include "check_finding.h"

namespace lumetra {

struct AppliedFix {
    bool structural = false;
    std::vector<RecordEdit> edits;       // in place
    std::vector<SegmentRecord> session;  // the whole session after a structure fix
};

// The finding must have a fix and come from a check of `records`.
AppliedFix ApplyFix(const std::vector<SegmentRecord>& records, const Finding& finding);

// The session with the fix made, for callers that hold the records themselves.
std::vector<SegmentRecord> FixedSession(const std::vector<SegmentRecord>& records,
                                        const Finding& finding);

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "check_fix.h"

#include <algorithm>

#include "session/core/segment_coding.h"

namespace lumetra {

AppliedFix ApplyFix(const std::vector<SegmentRecord>& records, const Finding& finding) {
    AppliedFix fix;
    // A finding with no removals is fixed by its in-place edits alone.
    if (finding.fixRemoves.empty()) {
        fix.edits = finding.fixEdits;
        return fix;
    }
    fix.structural = true;
    fix.session.reserve(records.size());
    // Records are kept in order, skipping each 1-based number in fixRemoves. binary_search
    // requires fixRemoves sorted ascending. For example, five records with removals {2, 4} keep
    // records 1, 3 and 5.
    for (int n = 1; n <= static_cast<int>(records.size()); ++n)
        if (!std::binary_search(finding.fixRemoves.begin(), finding.fixRemoves.end(), n))
            fix.session.push_back(records[n - 1]);
    // Renumbered and the last segment marked, as after any structure edit.
    RecodeSession(fix.session);
    return fix;
}

std::vector<SegmentRecord> FixedSession(const std::vector<SegmentRecord>& records,
                                        const Finding& finding) {
    AppliedFix fix = ApplyFix(records, finding);
    if (fix.structural) return std::move(fix.session);
    // In-place edits are applied to a copy. Each edit.number is 1-based and must lie within
    // `records`.
    std::vector<SegmentRecord> session = records;
    for (const RecordEdit& edit : fix.edits) session[edit.number - 1] = edit.record;
    return session;
}

}  // namespace lumetra

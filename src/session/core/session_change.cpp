// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_change.h"

#include <algorithm>

namespace lumetra {

// For an edit in place the bounds are the first and last entries of before, which writeSpan fills
// in ascending number order; no entries gives 0.
int SessionChange::firstRecord() const {
    if (!structural) return before.empty() ? 0 : before.front().number;
    // mismatch stops at the shorter session's end, so 10 records grown to 12 with the same start
    // give 11; the min keeps two equal sessions at their last record.
    const auto [differs, unused] = std::mismatch(wholeBefore.begin(), wholeBefore.end(), wholeAfter.begin(),
                                                 wholeAfter.end());
    const int first = static_cast<int>(differs - wholeBefore.begin()) + 1;
    return std::min(first, static_cast<int>(std::max(wholeBefore.size(), wholeAfter.size())));
}

int SessionChange::lastRecord() const {
    if (!structural) return before.empty() ? 0 : before.back().number;
    return static_cast<int>(std::max(wholeBefore.size(), wholeAfter.size()));
}

std::size_t SessionChange::bytes() const {
    return sizeof(*this) + action.capacity() +
           (before.capacity() + after.capacity()) * sizeof(RecordEdit) +
           (wholeBefore.capacity() + wholeAfter.capacity()) * sizeof(SegmentRecord);
}

}  // namespace lumetra

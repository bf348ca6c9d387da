// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_steps.h"

#include <algorithm>

namespace lumetra {
namespace {

// `kept`, and the records of `added` that `kept` does not have, in record order.
std::vector<RecordEdit> Union(const std::vector<RecordEdit>& kept, const std::vector<RecordEdit>& added) {
    // Where both lists hold a record number, the entry from `kept` stays.
    std::vector<RecordEdit> all = kept;
    for (const RecordEdit& edit : added)
        if (std::none_of(kept.begin(), kept.end(), [&](const RecordEdit& k) { return k.number == edit.number; }))
            all.push_back(edit);
    // Sorting by record number gives one order whichever list an entry came from.
    std::sort(all.begin(), all.end(), [](const RecordEdit& a, const RecordEdit& b) { return a.number < b.number; });
    return all;
}

}  // namespace

bool JoinChange(SessionChange& earlier, const SessionChange& later) {
    // Structural changes never join, and neither do changes with different actions.
    if (earlier.structural || later.structural || earlier.action != later.action) return false;
    // "before" keeps the earlier step's states and "after" keeps the later step's. Example: record
    // 3 A→B, then B→C, joins to A→C.
    earlier.before = Union(earlier.before, later.before);
    earlier.after = Union(later.after, earlier.after);
    return true;
}

bool ChangesNothing(const SessionChange& change) {
    // True only for a non-structural change whose before and after hold the same record numbers
    // with equal contents, in the same order.
    return !change.structural && change.before.size() == change.after.size() &&
           std::equal(change.before.begin(), change.before.end(), change.after.begin(),
                      [](const RecordEdit& a, const RecordEdit& b) { return a.number == b.number && a.record == b.record; });
}

std::string StepCaption(std::string_view action, int first, int last) {
    std::string caption(action.empty() ? std::string_view("Edit") : action);
    // A first segment below 1 means no segment is named.
    if (first < 1) return caption;
    // A last segment not above the first names one segment: ("Paste", 4, 4) gives "Paste, segment
    // 4".
    if (last <= first) return caption + ", segment " + std::to_string(first);
    // Example: ("", 2, 5) gives "Edit, segments 2–5" with an en dash.
    return caption + ", segments " + std::to_string(first) + "\u2013" + std::to_string(last);
}

}  // namespace lumetra

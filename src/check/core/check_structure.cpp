// SPDX-License-Identifier: GPL-3.0-or-later
// The placement of special segments in a session made elsewhere: every biofeedback pair
// whole, no two pairs and no two supplemental segments without a regular segment between
// them, and a regular segment last.
#include <string>

#include "check_parts.h"

namespace lumetra {
namespace {

// Formats a 1-based range for messages: equal ends give "segment 4", otherwise "segments 4-6".
std::string Span(int first, int last) {
    return first == last ? "segment " + std::to_string(first)
                         : "segments " + std::to_string(first) + "-" + std::to_string(last);
}

// Builds a finding whose fix removes segments removeFirst to removeLast, both 1-based and
// inclusive. The flagged range and the removed range can differ: for two pairs, the finding covers
// both pairs but only the earlier pair is removed.
Finding Removing(FindingCode code, int first, int last, std::string message, int removeFirst,
                 int removeLast) {
    Finding f = MakeFinding(code, first, last, std::move(message));
    f.fixCaption = "Remove " + Span(removeFirst, removeLast);
    for (int n = removeFirst; n <= removeLast; ++n) f.fixRemoves.push_back(n);
    return f;
}

}  // namespace

// Makes one pass over the records and resets its state at each regular segment. Indexes are
// 0-based, but finding numbers are 1-based, which is why the +1 appears throughout.
void CheckStructure(const CheckInput& in, std::vector<Finding>& out) {
    const auto& r = in.records;
    const int total = static_cast<int>(r.size());
    // Indexes (0-based) of the special segments since the last regular one.
    int runStart = -1, pair = -1, supplemental = -1;
    // The body advances i itself: by 2 over an intact pair and by 1 otherwise.
    for (int i = 0; i < total;) {
        const SegmentKind kind = r[i].kind();
        if (kind == SegmentKind::Regular) {
            runStart = pair = supplemental = -1;
            ++i;
            continue;
        }
        // Keeps the first special segment after the last regular one, so the check after the loop
        // can tell whether the session ends in a special run.
        if (runStart < 0) runStart = i;
        // A pair counts only when Biofeedback1 is directly followed by Biofeedback2; the i + 1 <
        // total test keeps r[i + 1] in range. For example, with pairs at indexes 2-3 and 4-5, the
        // finding spans segments 3 to 6 and removes 3-4.
        if (kind == SegmentKind::Biofeedback1 && i + 1 < total &&
            r[i + 1].kind() == SegmentKind::Biofeedback2) {
            // The later pair is the one that acts on the regular segment; the earlier goes.
            if (pair >= 0)
                out.push_back(Removing(FindingCode::TwoBiofeedback, pair + 1, i + 2,
                                       "biofeedback segments at " + std::to_string(pair + 1) +
                                           " and " + std::to_string(i + 1) +
                                           " without a regular segment between them",
                                       pair + 1, pair + 2));
            pair = i;
            i += 2;
            continue;
        }
        if (kind == SegmentKind::Supplemental) {
            // As with pairs, the earlier supplemental segment of the two is the one offered for
            // removal.
            if (supplemental >= 0)
                out.push_back(Removing(
                    FindingCode::TwoSupplemental, supplemental + 1, i + 1,
                    "supplemental segments at " + std::to_string(supplemental + 1) + " and " +
                        std::to_string(i + 1) + " without a regular segment between them",
                    supplemental + 1, supplemental + 1));
            supplemental = i;
            ++i;
            continue;
        }
        // A segment that gets here is not regular, not the start of an intact pair and not
        // supplemental. A Biofeedback1 gets the first message and any other kind gets the second.
        out.push_back(Removing(FindingCode::PairBroken, i + 1, i + 1,
                               kind == SegmentKind::Biofeedback1
                                   ? "biofeedback first record without its second record after it"
                                   : "biofeedback second record without its first record before it",
                               i + 1, i + 1));
        ++i;
    }
    // No special run is open, so the session ends on a regular segment or is empty, and nothing is
    // reported.
    if (runStart < 0) return;
    std::string message = "the last segment is not regular: the special " +
                          Span(runStart + 1, total) + " act on no segment";
    // When every segment is special, the finding is made without a removal fix.
    if (runStart == 0) {
        out.push_back(MakeFinding(FindingCode::LastNotRegular, 1, total,
                                  "the session has no regular segment"));
        return;
    }
    // Removes the trailing run. For example, with total 7 and runStart 4, segments 5-7 are
    // removed.
    out.push_back(Removing(FindingCode::LastNotRegular, runStart + 1, total, std::move(message),
                           runStart + 1, total));
}

}  // namespace lumetra

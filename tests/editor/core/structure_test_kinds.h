// SPDX-License-Identifier: GPL-3.0-or-later
// Sessions for the structure tests, written one letter per segment: R regular, S
// supplemental, B a biofeedback pair (two records). An independent statement of the
// placement rules checks what the edits leave behind.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "session/core/segment_record.h"

namespace lumetra::testing {

inline std::vector<SegmentKind> Kinds(std::string_view segments) {
    std::vector<SegmentKind> kinds;
    for (char c : segments) {
        if (c == 'R') kinds.push_back(SegmentKind::Regular);
        if (c == 'S') kinds.push_back(SegmentKind::Supplemental);
        if (c == 'B') kinds.insert(kinds.end(), {SegmentKind::Biofeedback1, SegmentKind::Biofeedback2});
    }
    return kinds;
}

inline std::string KindText(const std::vector<SegmentKind>& kinds) {
    std::string text;
    for (SegmentKind k : kinds) text += k == SegmentKind::Regular ? 'R' : k == SegmentKind::Supplemental ? 'S'
                                      : k == SegmentKind::Biofeedback1 ? '[' : ']';
    return text;
}

// The numbers (1 to 5) of the rules the session breaks: 1 the last segment is regular,
// 2 a regular segment remains, 3 no two pairs without a regular segment between them,
// 4 likewise for supplemental segments, 5 no pair is split.
inline std::set<int> BrokenRules(const std::vector<SegmentKind>& kinds) {
    std::set<int> broken;
    if (kinds.empty() || kinds.back() != SegmentKind::Regular) broken.insert(1);
    int regular = 0, pairs = 0, supplementals = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        switch (kinds[i]) {
        case SegmentKind::Regular:
            ++regular;
            pairs = supplementals = 0;
            break;
        case SegmentKind::Supplemental:
            if (++supplementals > 1) broken.insert(4);
            break;
        case SegmentKind::Biofeedback1:
            if (++pairs > 1) broken.insert(3);
            if (i + 1 == kinds.size() || kinds[i + 1] != SegmentKind::Biofeedback2) broken.insert(5);
            break;
        case SegmentKind::Biofeedback2:
            if (i == 0 || kinds[i - 1] != SegmentKind::Biofeedback1) broken.insert(5);
            break;
        }
    }
    if (regular == 0) broken.insert(2);
    return broken;
}

// Every sequence of segments with at most `maxRecords` records, the empty one included.
inline void ForEachSegmentText(int maxRecords, const std::function<void(const std::string&)>& visit,
                               const std::string& prefix = {}, int records = 0) {
    visit(prefix);
    for (char c : {'R', 'S', 'B'}) {
        const int more = c == 'B' ? 2 : 1;
        if (records + more <= maxRecords) ForEachSegmentText(maxRecords, visit, prefix + c, records + more);
    }
}

}  // namespace lumetra::testing

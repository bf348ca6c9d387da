// SPDX-License-Identifier: GPL-3.0-or-later
// A small session for tests: `count` default segments numbered from 1, each given its own
// values by `shape`, then re-coded as saving does.
#pragma once

#include <cstdint>
#include <vector>

#include "session/core/segment_coding.h"
#include "session/core/segment_record.h"

namespace lumetra::test {

template <typename Shape>
std::vector<SegmentRecord> NumberedSession(int count, Shape shape) {
    std::vector<SegmentRecord> records(count, DefaultSegment('.'));
    for (int n = 1; n <= count; ++n) {
        records[n - 1].SegNum = static_cast<std::int16_t>(n);
        shape(records[n - 1]);
    }
    RecodeSession(records);
    return records;
}

}  // namespace lumetra::test

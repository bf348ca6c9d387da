// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_records.h"

#include <algorithm>
#include <memory>

#include "session/core/segment_coding.h"

namespace lumetra {

// The read function turns record number n into a vector index through at(), so n outside 1 to
// total throws; the records are reached by reference, never copied.
SessionRecords RecordsOf(const std::vector<SegmentRecord>& records) {
    // Held by a shared_ptr, so every copy of the tenthsThrough function shares one sums vector
    // that lives as long as the last copy.
    auto sums = std::make_shared<std::vector<long long>>();
    SumDeviceTenths(records, 1, *sums);
    return {static_cast<int>(records.size()),
            [&records](int n) { return records.at(static_cast<std::size_t>(n - 1)); },
            [sums](int n) { return (*sums)[static_cast<std::size_t>(n)]; }};
}

SessionRecords RecordsOf(const SessionDocument& session) {
    // Nothing is cached: both functions ask the session on every call.
    return {session.totalRecords(), [&session](int n) { return session.record(n); },
            [&session](int n) { return session.tenthsThrough(n); }};
}

TimeTotals SessionTimeTotals(const SessionRecords& records, int sliderRecord) {
    const long long before = records.tenthsThrough(std::clamp(sliderRecord, 0, records.total));
    return {TrackTimeText(before), TrackTimeText(records.tenthsThrough(records.total) - before)};
}

}  // namespace lumetra

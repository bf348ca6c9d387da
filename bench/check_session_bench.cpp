// SPDX-License-Identifier: GPL-3.0-or-later
// The session check, as the Check Session window runs it after every edit: it must not be
// felt, so a full session is checked well within 5 ms.
#include <benchmark/benchmark.h>

#include "bench_session.h"
#include "check/core/session_check.h"
#include "session/core/segment_coding.h"

namespace {

using namespace lumetra;

// A session whose segments ramp through the flicker band and back, with a special segment
// now and then, so that every part of the check has work.
std::vector<SegmentRecord> VariedSession(int count) {
    std::vector<SegmentRecord> records(static_cast<std::size_t>(count), DefaultSegment('.'));
    for (int i = 0; i < count; ++i) {
        SegmentRecord& r = records[static_cast<std::size_t>(i)];
        r.Ch1FreqStart = static_cast<float>(4 + i % 30);
        r.Ch1FreqFinish = static_cast<float>(4 + (i + 1) % 30);
        r.setSegTime(i % 3 ? "0:20.0" : "1:33.3");
        if (i % 50 == 10) r.KindFlags = 0x60;
    }
    RecodeSession(records);
    return records;
}

void BM_CheckSession(benchmark::State& state) {
    const std::vector<SegmentRecord> records = VariedSession(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(CheckSession(records, CheckThresholds{}, '.'));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckSession)->Apply(lumetra::bench::SessionSizes)->Unit(benchmark::kMicrosecond);

}  // namespace

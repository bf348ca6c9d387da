// SPDX-License-Identifier: GPL-3.0-or-later
// The range edits of the window on a whole session, as the range editor makes them: the
// session copied for the core, the edit, and the changed span written through the open
// session with one write.
#include <benchmark/benchmark.h>
#include <string>

#include "bench_session.h"
#include "editor/core/range_edits.h"

namespace {

using namespace lumetra;

// Runs `edit(records, everything, round)` over the whole session, `round` flipping between
// 0 and 1 so that every round really changes the records; `edit` returns the changed numbers.
template <typename Edit>
void TimeRangeEdit(benchmark::State& state, const char* folder, Edit edit) {
    const int count = static_cast<int>(state.range(0));
    bench::BenchSession session(folder, count);
    SessionDocument& document = session.document();
    const RangeCaptions everything{"1", std::to_string(count)};
    int round = 0;
    for (auto _ : state) {
        std::vector<SegmentRecord> records = document.records();
        round = 1 - round;
        const std::vector<int> changed = edit(records, everything, round);
        document.writeChanged(records, changed);
        benchmark::DoNotOptimize(changed);
    }
}

void BM_SetAll(benchmark::State& state) {
    TimeRangeEdit(state, "lumetra_setall_", [](std::vector<SegmentRecord>& records, const RangeCaptions& all, int round) {
        return DoMassChange(records, all, 5, round ? "200" : "100", '.').edit.changed;
    });
}
BENCHMARK(BM_SetAll)->Apply(bench::SessionSizes)->Unit(benchmark::kMillisecond);

// A right click on a sound table copies it onto the range.
void BM_RightClickCopy(benchmark::State& state) {
    TimeRangeEdit(state, "lumetra_copy_", [](std::vector<SegmentRecord>& records, const RangeCaptions& all, int round) {
        return CopySoundTableToRange(records, all, round ? 2 : 1).changed;
    });
}
BENCHMARK(BM_RightClickCopy)->Apply(bench::SessionSizes)->Unit(benchmark::kMillisecond);

}  // namespace

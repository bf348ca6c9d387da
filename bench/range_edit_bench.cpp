// The range edits of the window on a whole session, as the range editor makes them: the
// session copied for the core, the edit, and the changed span written through the open
// session with one write.
#include <benchmark/benchmark.h>
#include <string>

#include "bench_session.h"
#include "editor/core/range_edits.h"

namespace {

using namespace lumetra;

void BM_SetAll(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    bench::BenchSession session("lumetra_setall_", count);
    SessionDocument& document = session.document();
    const RangeCaptions everything{"1", std::to_string(count)};
    int pitch = 100;
    for (auto _ : state) {
        std::vector<SegmentRecord> records = document.records();
        pitch = pitch == 100 ? 200 : 100;  // a real change every time
        const MassChangeResult result = DoMassChange(records, everything, 5, std::to_string(pitch), '.');
        document.writeChanged(records, result.edit.changed);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_SetAll)->Apply(bench::SessionSizes)->Unit(benchmark::kMillisecond);

// A right click on a sound table copies it onto the range.
void BM_RightClickCopy(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    bench::BenchSession session("lumetra_copy_", count);
    SessionDocument& document = session.document();
    const RangeCaptions everything{"1", std::to_string(count)};
    int table = 1;
    for (auto _ : state) {
        std::vector<SegmentRecord> records = document.records();
        table = table == 1 ? 2 : 1;  // a real change every time
        const RangeEditResult result = CopySoundTableToRange(records, everything, table);
        document.writeChanged(records, result.changed);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_RightClickCopy)->Apply(bench::SessionSizes)->Unit(benchmark::kMillisecond);

}  // namespace

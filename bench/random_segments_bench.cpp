// SPDX-License-Identifier: GPL-3.0-or-later
// Randomize Selected Segments over a whole session, as the window does it: the session
// copied for the core, every regular segment randomised and re-coded, and the changed span
// written through the open session with one write.
#include <benchmark/benchmark.h>

#include "bench_session.h"
#include "editor/core/random_segments.h"

namespace {

using namespace lumetra;

void BM_RandomSegments(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    bench::BenchSession session("lumetra_random_", count);
    SessionDocument& document = session.document();
    const RandomPrefs prefs;
    SeededRandom random;
    for (auto _ : state) {
        std::vector<SegmentRecord> records = document.records();
        const std::vector<int> changed = RandomizeRange(records, {1, count}, prefs, random, '.');
        document.writeChanged(records, changed);
        benchmark::DoNotOptimize(changed.data());
    }
}
BENCHMARK(BM_RandomSegments)->Apply(bench::SessionSizes)->Unit(benchmark::kMillisecond);

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Sessions out to CSV and JSON and back in from CSV: each well under the blink of a menu
// command, at every session size.
#include <benchmark/benchmark.h>

#include "bench_session.h"
#include "exchange/core/session_csv.h"
#include "exchange/core/json_text.h"
#include "session/core/segment_coding.h"

namespace {

using namespace lumetra;

std::vector<SegmentRecord> Session(int count) {
    std::vector<SegmentRecord> records(static_cast<std::size_t>(count), DefaultSegment('.'));
    RecodeSession(records);
    return records;
}

void BM_ExportCsv(benchmark::State& state) {
    const std::vector<SegmentRecord> records = Session(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(SessionCsv(records));
}
BENCHMARK(BM_ExportCsv)->Apply(bench::SessionSizes)->Unit(benchmark::kMillisecond);

void BM_ExportJson(benchmark::State& state) {
    const std::vector<SegmentRecord> records = Session(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(SessionJsonText(records));
}
BENCHMARK(BM_ExportJson)->Apply(bench::SessionSizes)->Unit(benchmark::kMillisecond);

void BM_ImportCsv(benchmark::State& state) {
    const std::string csv = SessionCsv(Session(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(ReadSessionCsv(csv, '.'));
}
BENCHMARK(BM_ImportCsv)->Apply(bench::SessionSizes)->Unit(benchmark::kMillisecond);

}  // namespace

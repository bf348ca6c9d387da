// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a session as the editor does: one read, the length check, the backup copy and
// every record re-coded, the re-coded span written back with one write. Users wait for
// this each time they open a session. The file is put back uncoded before every opening
// (untimed), so each one re-codes and rewrites every record.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "bench_session.h"

namespace {

using namespace lumetra;
namespace fs = std::filesystem;

void BM_OpenSession(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const fs::path dir = fs::temp_directory_path() / ("lumetra_open_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::vector<SegmentRecord> uncoded(static_cast<std::size_t>(count), DefaultSegment('.'));
    SessionDocument document(dir / "Backup.bak");
    for (auto _ : state) {
        state.PauseTiming();
        // On the disk before the clock runs, as a file the user opens has long been.
        WriteSession(dir / "Session.LM2", uncoded);
        state.ResumeTiming();
        document.open(dir / "Session.LM2");
        benchmark::DoNotOptimize(document.totalRecords());
        document.close();
    }
    fs::remove_all(dir);
}
// A fixed count: the untimed put-back waits for the disk and would otherwise take minutes.
BENCHMARK(BM_OpenSession)->Apply(bench::SessionSizes)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

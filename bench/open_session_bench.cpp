// Opening a full session as the editor does: length check, backup copy, re-coding every
// record. Users wait for this each time they open a session. The file is put back uncoded
// before every opening (untimed), so each one re-codes and rewrites it.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "session/core/session_document.h"

namespace {

using namespace lumetra;
namespace fs = std::filesystem;

void BM_OpenSession1600(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("lumetra_open_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::vector<SegmentRecord> uncoded(kMaxSegments, DefaultSegment('.'));
    SessionDocument document(dir / "Backup.bak");
    for (auto _ : state) {
        state.PauseTiming();
        WriteSession(dir / "Full.LM2", uncoded);
        state.ResumeTiming();
        document.open(dir / "Full.LM2");
        benchmark::DoNotOptimize(document.totalRecords());
        document.close();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_OpenSession1600)->Unit(benchmark::kMillisecond);

}  // namespace

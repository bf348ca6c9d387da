// Opening a full session as the editor does: length check, backup copy, re-coding every
// record in place. Users wait for this each time they open a session.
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
    WriteSession(dir / "Full.LM2", std::vector<SegmentRecord>(kMaxSegments, DefaultSegment('.')));
    SessionDocument document(dir / "Backup.bak");
    for (auto _ : state) {
        document.open(dir / "Full.LM2");
        benchmark::DoNotOptimize(document.totalRecords());
        document.close();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_OpenSession1600)->Unit(benchmark::kMillisecond);

}  // namespace

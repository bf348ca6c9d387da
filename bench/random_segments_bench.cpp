// Randomize Selected Segments over a full session, as the window does it: the whole session
// read in one go, every regular segment randomised and re-coded, and the changed records
// written back into the open file. Must stay under 20 ms.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "editor/core/random_segments.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"

namespace {

using namespace lumetra;
namespace fs = std::filesystem;

void BM_RandomSegments1600(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("lumetra_random_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<SegmentRecord> session(kMaxSegments, DefaultSegment('.'));
    RecodeSession(session);
    WriteSession(dir / "Full.LM2", session);
    RecordFile file(dir / "Full.LM2", RecordFile::Mode::OpenExisting);
    const RandomPrefs prefs;
    SeededRandom random;
    for (auto _ : state) {
        std::vector<SegmentRecord> records = file.readAll();
        const std::vector<int> changed = RandomizeRange(records, {1, kMaxSegments}, prefs, random, '.');
        for (int n : changed) file.write(n, records[static_cast<std::size_t>(n - 1)]);
        benchmark::DoNotOptimize(changed.data());
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_RandomSegments1600)->Unit(benchmark::kMillisecond);

}  // namespace

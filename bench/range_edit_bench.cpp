// Set All over a full session: the edit in memory plus writing every changed record back
// into the open session file, as the window does. Must stay well inside one frame.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "editor/core/range_edits.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"

namespace {

using namespace lumetra;
namespace fs = std::filesystem;

void BM_SetAll1600(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("lumetra_setall_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<SegmentRecord> session(kMaxSegments, DefaultSegment('.'));
    RecodeSession(session);
    WriteSession(dir / "Full.LM2", session);
    RecordFile file(dir / "Full.LM2", RecordFile::Mode::OpenExisting);
    const RangeCaptions everything{"1", std::to_string(kMaxSegments)};
    int pitch = 100;
    for (auto _ : state) {
        std::vector<SegmentRecord> records = file.readAll();
        pitch = pitch == 100 ? 200 : 100;  // a real change every time
        MassChangeResult result = DoMassChange(records, everything, 5, std::to_string(pitch), '.');
        for (int n : result.edit.changed) file.write(n, records[n - 1]);
        benchmark::DoNotOptimize(result);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SetAll1600)->Unit(benchmark::kMillisecond);

}  // namespace

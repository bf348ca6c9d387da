// SPDX-License-Identifier: GPL-3.0-or-later
// Structure edits on large sessions: the edit in memory plus the atomic rewrite of the
// session file, as the window does them. Each must stay well inside a frame.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "bench_session.h"
#include "editor/core/structure_edits.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"

namespace {

using namespace lumetra;
namespace fs = std::filesystem;

// Regular segments with supplemental commands and biofeedback pairs spread between them,
// so the checks have special segments to look at.
std::vector<SegmentRecord> MixedSession(int count) {
    std::vector<SegmentRecord> session(static_cast<std::size_t>(count), DefaultSegment('.'));
    for (int n = 1; n + 3 < count; n += 10) {
        session[static_cast<std::size_t>(n)].KindFlags = 0x60;
        session[static_cast<std::size_t>(n + 2)].KindFlags = 0x20;
        session[static_cast<std::size_t>(n + 3)].KindFlags = 0x40;
    }
    RecodeSession(session);
    return session;
}

fs::path BenchFolder(const char* name) {
    const fs::path dir = fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// Half a session pasted into the middle of the other half.
void BM_PasteHalfIntoHalf(benchmark::State& state) {
    const int half = static_cast<int>(state.range(0)) / 2;
    const fs::path dir = BenchFolder("lumetra_paste_");
    const std::vector<SegmentRecord> session = MixedSession(half);
    const std::vector<SegmentRecord> clipboard = CopyRecords(MixedSession(half), {1, half}).clipboard;
    for (auto _ : state) {
        StructureEditResult result = PasteRecords(session, half / 2 + 1, clipboard);
        if (!result.rebuilt()) state.SkipWithError("paste refused");
        WriteSession(dir / "Paste.LM2", result.session);
        benchmark::DoNotOptimize(result);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_PasteHalfIntoHalf)->Apply(bench::SessionSizes)->Unit(benchmark::kMillisecond);

// The middle half of a session deleted.
void BM_DeleteHalf(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int half = count / 2;
    const fs::path dir = BenchFolder("lumetra_cut_");
    const std::vector<SegmentRecord> session = MixedSession(count);
    for (auto _ : state) {
        CutResult result = CutRecords(session, {half / 2 + 1, half / 2 + half});
        if (!result.edit.rebuilt()) state.SkipWithError("deletion refused");
        WriteSession(dir / "Cut.LM2", result.edit.session);
        benchmark::DoNotOptimize(result);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_DeleteHalf)->Apply(bench::SessionSizes)->Unit(benchmark::kMillisecond);

}  // namespace

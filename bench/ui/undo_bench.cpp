// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of the largest edits in place and of structure: Set All over the whole
// session and the cut of its first half, each taken back or made again through the file. And
// the memory a long history of single-field steps holds.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "bench_session.h"
#include "editor/core/range_edits.h"
#include "editor/core/structure_edits.h"
#include "history/ui/session_history.h"

namespace {

using namespace lumetra;

enum class Edit { SetAll, CutHalf };

// One step of `edit` on the history; the session is as the edit left it.
void MakeStep(SessionDocument& document, SessionHistory& history, Edit edit) {
    std::vector<SegmentRecord> records = document.records();
    const int count = document.totalRecords();
    if (edit == Edit::SetAll) {
        const MassChangeResult result = DoMassChange(records, {"1", std::to_string(count)}, 5, "300", '.');
        document.writeChanged(records, result.edit.changed, "Set All Pitch Start");
    } else {
        document.replaceRecords(CutRecords(records, {1, count / 2}).edit.session, "Cut");
    }
    history.closeStep();
}

// Times the undo (or the redo) alone; the other half of each round is not counted.
void TimeUndoOrRedo(benchmark::State& state, Edit edit, bool timeRedo) {
    bench::BenchSession session("lumetra_undo_", static_cast<int>(state.range(0)));
    SessionHistory history(session.document());
    history.reset();
    MakeStep(session.document(), history, edit);
    for (auto _ : state) {
        if (timeRedo) state.PauseTiming();
        history.undo();
        if (timeRedo) state.ResumeTiming();
        if (!timeRedo) state.PauseTiming();
        history.redo();
        if (!timeRedo) state.ResumeTiming();
    }
    if (!history.stack().canUndo()) state.SkipWithError("the step was lost");
}

void BM_UndoSetAll(benchmark::State& state) { TimeUndoOrRedo(state, Edit::SetAll, false); }
void BM_RedoSetAll(benchmark::State& state) { TimeUndoOrRedo(state, Edit::SetAll, true); }
void BM_UndoCutHalf(benchmark::State& state) { TimeUndoOrRedo(state, Edit::CutHalf, false); }
void BM_RedoCutHalf(benchmark::State& state) { TimeUndoOrRedo(state, Edit::CutHalf, true); }
BENCHMARK(BM_UndoSetAll)->Apply(bench::SessionSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoSetAll)->Apply(bench::SessionSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoCutHalf)->Apply(bench::SessionSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoCutHalf)->Apply(bench::SessionSizes)->Unit(benchmark::kMillisecond);

// The heap a history of 1,000 single-field edits holds, in the counter "bytes".
void BM_ThousandFieldStepsMemory(benchmark::State& state) {
    for (auto _ : state) {
        bench::BenchSession session("lumetra_steps_", 1600);
        SessionDocument& document = session.document();
        SessionHistory history(document);
        history.reset();
        const std::size_t before = mallinfo2().uordblks;
        for (int i = 0; i < 1000; ++i) {
            SegmentRecord r = document.record(800);
            r.PitchStart = static_cast<std::int16_t>(r.PitchStart == 100 ? 200 : 100);
            document.writeRecords({{800, r}}, true, "Edit Pitch Start");
            history.closeStep();
        }
        state.counters["bytes"] = static_cast<double>(mallinfo2().uordblks - before);
        if (history.stack().count() != 1000) state.SkipWithError("steps were lost");
    }
}
BENCHMARK(BM_ThousandFieldStepsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The timeline of a session: built from its records, and drawn again after one field edit as
// the panel is (the edit written through the session, the rebuild its watcher runs, one
// paint of the panel); and the picture lumetra-tool graph writes.
#include <QFontDatabase>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench_session.h"
#include "timeline/qt/timeline_picture.h"
#include "timeline/ui/timeline_panel.h"

namespace {

using namespace lumetra;

// Segments whose values and times differ, so every curve has something to draw.
void Vary(SegmentRecord& r, int n) {
    r.Ch1FreqStart = static_cast<float>(2 + n % 40);
    r.Ch1FreqFinish = static_cast<float>(2 + (n * 7) % 40);
    r.Ch2BriteStart = static_cast<std::uint8_t>(n % 16);
    r.PitchFinish = static_cast<std::int16_t>(100 + (n * 30) % 500);
    r.setSegTime(n % 3 ? "0:20.0" : "1:05.5");
}

std::vector<SegmentRecord> VariedSession(int count) {
    std::vector<SegmentRecord> records(static_cast<std::size_t>(count), DefaultSegment('.'));
    for (int n = 1; n <= count; ++n) {
        records[n - 1].SegNum = static_cast<std::int16_t>(n);
        Vary(records[n - 1], n);
    }
    RecodeSession(records);
    return records;
}

void BM_TimelineBuild(benchmark::State& state) {
    const std::vector<SegmentRecord> records = VariedSession(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(BuildTimeline(records));
}
BENCHMARK(BM_TimelineBuild)->Apply(bench::SessionSizes)->Unit(benchmark::kMillisecond);

void BM_TimelineRedrawAfterEdit(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TimelinePanel panel;  // outlives the session, which tells it of its closing
    bench::BenchSession session("lumetra_timeline_", count);
    SessionDocument& document = session.document();
    const std::vector<SegmentRecord> varied = VariedSession(count);
    std::vector<int> all(static_cast<std::size_t>(count));
    for (int n = 1; n <= count; ++n) all[static_cast<std::size_t>(n - 1)] = n;
    document.writeChanged(varied, all);

    panel.resize(700, 220);
    document.watchRecords([&] { panel.setTimeline(BuildTimeline(document.records()), false); });
    panel.setTimeline(BuildTimeline(document.records()), true);
    QImage image(panel.size(), QImage::Format_RGB32);
    int n = 0;
    for (auto _ : state) {
        SegmentRecord r = document.record(count / 2);
        r.Ch1FreqStart = static_cast<float>(5 + n++ % 30);
        PackSegmentBytes(r);
        document.writeRecords({{count / 2, r}}, true);
        panel.render(&image);
    }
}
BENCHMARK(BM_TimelineRedrawAfterEdit)->Apply(bench::SessionSizes)->Unit(benchmark::kMillisecond);

// lumetra-tool graph: the whole session drawn into a 1600 x 600 PNG file.
void BM_TimelineGraphPng(benchmark::State& state) {
    QTemporaryDir dir;
    const std::vector<SegmentRecord> records = VariedSession(kMaxSegments);
    for (auto _ : state) {
        const Timeline timeline = BuildTimeline(records);
        const QString error = SaveTimelinePicture(dir.filePath("Graph.png"), timeline, WholeSession(timeline.totalTenths),
                                                  {}, {kDefaultPictureWidth, kDefaultPictureHeight},
                                                  QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        if (!error.isEmpty()) state.SkipWithError(error.toStdString().c_str());
    }
}
BENCHMARK(BM_TimelineGraphPng)->Unit(benchmark::kMillisecond);

}  // namespace

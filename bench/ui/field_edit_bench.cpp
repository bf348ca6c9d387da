// SPDX-License-Identifier: GPL-3.0-or-later
// A single field edit, as the user makes it: the typed value is checked, the segment re-coded
// and written through to the file, its row in the table and the time totals repainted. It
// must fit in one frame (16 ms) at every session size.
#include <QApplication>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <benchmark/benchmark.h>

#include "bench_session.h"
#include "common/ui/message_boxes.h"
#include "editor/ui/segment_buffer.h"
#include "editor/ui/session_table.h"

namespace {

using namespace lumetra;

class NoQuestions : public MessageBoxes {
public:
    MessageAnswer ask(const MessageRequest&) override { return MessageAnswer::Ok; }
};

void BM_FieldEdit(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    bench::BenchSession session("lumetra_field_", count);
    SessionDocument& document = session.document();

    NoQuestions boxes;
    QWidget window;
    auto* buffer = new SegmentBuffer(&window);
    auto* table = new SessionTable(boxes, &window);
    table->setGeometry(0, buffer->height(), 600, 600);
    // As the main window wires them: a stored record repaints its row and the times.
    QObject::connect(buffer, &SegmentBuffer::recordSaved, table, [table](int n) { table->refreshRecords(n, n); });
    buffer->setSession(&document, '.');
    table->showSession(RecordsOf(document), "Session.LM2", '.');
    window.show();
    // The edited segment is the table's current row, in view, as when the user clicked it.
    int middle = count / 2;
    table->findChild<QSlider*>("VSlider2")->setValue(middle);
    buffer->populateBuffer(middle);

    auto* pitch = buffer->findChild<QLineEdit*>("txtSegPram(5)");
    int value = 100;
    for (auto _ : state) {
        value = value == 100 ? 200 : 100;
        pitch->setText(QString::number(value));
        QTest::keyClick(pitch, Qt::Key_Return);
    }
    if (document.record(middle).PitchStart != value) state.SkipWithError("the edit did not reach the session");
}
BENCHMARK(BM_FieldEdit)->Apply(bench::SessionSizes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// A single field edit on a full session, as the user makes it: the typed value is checked,
// the segment re-coded and written through to the file, and the table repainted. It must
// fit in one frame (16 ms).
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include "common/qt/fs_path.h"
#include "common/ui/message_boxes.h"
#include "editor/ui/segment_buffer.h"
#include "editor/ui/session_table.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "session/core/session_document.h"

namespace {

using namespace lumetra;

class NoQuestions : public MessageBoxes {
public:
    MessageAnswer ask(const MessageRequest&) override { return MessageAnswer::Ok; }
};

void BM_FieldEditOnFullSession(benchmark::State& state) {
    QTemporaryDir dir;
    const std::filesystem::path path = ToFsPath(dir.filePath("Full.LM2"));
    std::vector<SegmentRecord> records(kMaxSegments, DefaultSegment('.'));
    RecodeSession(records);
    WriteSession(path, records);
    SessionDocument session(ToFsPath(dir.filePath("Backup.bak")));
    session.open(path);

    NoQuestions boxes;
    QWidget window;
    auto* buffer = new SegmentBuffer(&window);
    auto* table = new SessionTable(boxes, &window);
    table->setGeometry(0, buffer->height(), 600, 600);
    QObject::connect(buffer, &SegmentBuffer::recordSaved, table, &SessionTable::refresh);
    buffer->setSession(&session, '.');
    table->showSession(RecordsOf(session), "Full.LM2", '.');
    int first = 800;
    buffer->populateBuffer(first);
    window.show();

    auto* pitch = buffer->findChild<QLineEdit*>("txtSegPram(5)");
    int value = 100;
    for (auto _ : state) {
        value = value == 100 ? 200 : 100;
        pitch->setText(QString::number(value));
        QTest::keyClick(pitch, Qt::Key_Return);
    }
}
BENCHMARK(BM_FieldEditOnFullSession)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

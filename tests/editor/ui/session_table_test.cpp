// The session table driven as a user would: clicks, drags and typing on the slider.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include "editor/ui/session_table.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "support/scripted_message_boxes.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

constexpr int kTwipsPerPixel = 15;

std::vector<SegmentRecord> Segments(int count) {
    std::vector<SegmentRecord> records(static_cast<std::size_t>(count), DefaultSegment('.'));
    RecodeSession(records);
    return records;
}

class SessionTableTest : public ::testing::Test {
protected:
    // Writes the session, opens it and shows it in a table of the given height.
    void show(const std::vector<SegmentRecord>& records, int height = 600) {
        WriteSession(home / "Relax.LM2", records);
        file = std::make_unique<RecordFile>(home / "Relax.LM2", RecordFile::Mode::OpenExisting);
        table.resize(600, height);
        table.show();
        table.showSession({file->count(), [this](int n) { return file->read(n); }}, "Relax.LM2", '.');
    }
    QLabel* cell(int row, int column) {
        return table.findChild<QLabel*>(QStringLiteral("lblGrid(%1)").arg(row * 16 + column));
    }
    QString text(const char* name) { return table.findChild<QLabel*>(name)->text(); }
    QWidget* grid() { return table.findChild<QWidget*>("fraGrid2"); }
    QPoint rowPoint(int row) { return QPoint(10, (45 + 270 * row + 100) / kTwipsPerPixel); }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, grid()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(grid(), &event);
    }

    testing::TempFolder home;
    std::unique_ptr<RecordFile> file;
    test::ScriptedMessageBoxes boxes;
    SessionTable table{boxes};
};

TEST_F(SessionTableTest, TwoSegmentsFillTwoRowsWhateverTheHeight) {
    for (int height : {60, 300, 2000}) {
        show(Segments(2), height);
        EXPECT_EQ(table.visibleRows(), height == 60 ? 3 : height == 2000 ? 25 : 11) << height;
        EXPECT_EQ(cell(0, 0)->text(), "1") << height;
        EXPECT_EQ(cell(1, 0)->text(), "2") << height;
        EXPECT_EQ(cell(1, 11)->text(), " 0:20.0") << height;
        EXPECT_EQ(cell(2, 0)->text(), "_") << height;
    }
}

TEST_F(SessionTableTest, TallerTableShowsMoreRows) {
    show(Segments(40), 200);
    const int fewer = table.visibleRows();
    table.resize(600, 500);
    ASSERT_LT(table.visibleRows(), 25);
    EXPECT_GT(table.visibleRows(), fewer);
    EXPECT_TRUE(cell(table.visibleRows() - 1, 0)->isVisibleTo(&table));
    EXPECT_EQ(cell(table.visibleRows() - 1, 0)->text(), QString::number(table.visibleRows()));
    EXPECT_FALSE(cell(table.visibleRows(), 0)->isVisibleTo(&table));
}

TEST_F(SessionTableTest, TypedSegmentNumberIsCappedAndSelectedOnEnter) {
    for (const char* box : {"VSlider2", "txtVSliderValu2"}) {
        show(Segments(90));
        QWidget* target = table.findChild<QWidget*>(box);
        auto* entry = table.findChild<QLineEdit*>("txtVSliderValu2");
        QTest::keyClicks(target, "127");
        EXPECT_EQ(entry->text(), "90") << box;
        EXPECT_FALSE(entry->isHidden()) << box;
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_TRUE(entry->isHidden()) << box;
        EXPECT_TRUE(entry->text().isEmpty()) << box;
        EXPECT_EQ(table.findChild<QSlider*>("VSlider2")->value(), 90) << box;
        EXPECT_EQ(table.currentRecord(), 90) << box;
        EXPECT_EQ(cell(table.visibleRows() - 1, 0)->text(), "90") << box;
    }
}

TEST_F(SessionTableTest, ClickOnARowMakesItCurrentAndSelected) {
    show(Segments(10));
    QTest::mouseClick(grid(), Qt::LeftButton, {}, rowPoint(2));
    EXPECT_EQ(table.currentRecord(), 3);
    EXPECT_EQ(table.selection(), (Selection{3, 3}));
    EXPECT_EQ(text("lblStrtSeg"), "3");
    EXPECT_EQ(text("lblFinSeg"), "3");
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(cell(2, 5)->palette().color(QPalette::Window), palette.color(QPalette::Button));
    EXPECT_EQ(cell(0, 5)->palette().color(QPalette::Window), palette.color(QPalette::Base));
    auto* marker = table.findChild<QWidget*>("Line4");
    EXPECT_FALSE(marker->isHidden());
    EXPECT_EQ(marker->y(), (45 + 270 * 2 - 30) / kTwipsPerPixel);
}

TEST_F(SessionTableTest, DragAboveTheTopSelectsDownToSegmentOne) {
    show(Segments(90));
    auto* slider = table.findChild<QSlider*>("VSlider2");
    slider->setValue(40);  // segment 40 in view, further down the session
    const int top = cell(0, 0)->text().toInt();
    ASSERT_GT(top, 5);
    mouse(QEvent::MouseButtonPress, rowPoint(4), Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(10, -2000), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPoint(10, -2000), Qt::NoButton);
    EXPECT_EQ(table.selection(), (Selection{1, top + 4}));
    EXPECT_EQ(table.currentRecord(), 1);
    EXPECT_EQ(cell(0, 0)->text(), "1");
    // Between the selection's ends the rows take the highlight colour.
    EXPECT_EQ(cell(2, 5)->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Highlight));
}

TEST_F(SessionTableTest, DragNeverSplitsABiofeedbackPair) {
    struct Case {
        int fromRow, toRow;
        Selection expected;
    };
    // Segments 4 and 5 are a biofeedback pair.
    for (const Case& c : {Case{1, 3, {2, 5}}, Case{4, 6, {4, 7}}, Case{6, 4, {4, 7}}}) {
        std::vector<SegmentRecord> records = Segments(10);
        records[3].KindFlags = 0x20;
        records[4].KindFlags = 0x40;
        show(records);
        mouse(QEvent::MouseButtonPress, rowPoint(c.fromRow), Qt::LeftButton);
        mouse(QEvent::MouseMove, rowPoint(c.toRow), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, rowPoint(c.toRow), Qt::NoButton);
        EXPECT_EQ(table.selection(), c.expected) << c.fromRow << " to " << c.toRow;
    }
}

TEST_F(SessionTableTest, SupplementalRowShowsItsStoredTextAndDashes) {
    std::vector<SegmentRecord> records = Segments(3);
    records[1].KindFlags = 0x60;
    records[1].setSegTime("AB 1234");
    show(records);
    const SegmentRecord stored = file->read(2);
    EXPECT_EQ(cell(1, 11)->text(), QString::fromLatin1(stored.segTimeText().c_str()));
    EXPECT_EQ(cell(1, 11)->text(), "AB 1234");
    for (int column = 1; column <= 10; ++column) EXPECT_EQ(cell(1, column)->text(), "-") << column;
}

TEST_F(SessionTableTest, ChannelTwoFrequenciesAreGreyedWithoutADualOption) {
    std::vector<SegmentRecord> records = Segments(2);
    records[0].OptFlagsB &= ~3;
    records[1].OptFlagsB |= 1;
    records[1].KindFlags |= 1;
    show(records);
    for (int column : {3, 8}) {
        EXPECT_FALSE(cell(0, column)->isEnabled()) << column;
        EXPECT_TRUE(cell(1, column)->isEnabled()) << column;
    }
    EXPECT_TRUE(cell(0, 1)->isEnabled());
    EXPECT_TRUE(cell(0, 6)->isEnabled());
}

TEST_F(SessionTableTest, TimePanelSplitsTheSessionAtTheSlider) {
    show(Segments(2));
    EXPECT_EQ(text("lblTimeTrack(0)"), "00:00:20");
    EXPECT_EQ(text("lblTimeTrack(1)"), "00:00:20");
    table.findChild<QSlider*>("VSlider2")->setValue(2);
    EXPECT_EQ(text("lblTimeTrack(0)"), "00:00:40");
    EXPECT_EQ(text("lblTimeTrack(1)"), "00:00:00");
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The "Select Segment Boundaries" dialog and the Select menu, driven as a user would.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "app/ui/main_window.h"
#include "support/session_table_fixture.h"

namespace lumetra {
namespace {

using testing::MakePair;
using testing::Segments;

// Widgets are looked up by object name inside the table, so the tests depend on those names.
class BoundaryDialogTest : public testing::SessionTableTest {
protected:
    QWidget* dialog() { return table.findChild<QWidget*>("fraSelctSegs"); }
    QLineEdit* box(const char* name) { return table.findChild<QLineEdit*>(name); }
    // Opens the dialog with a click on the selection's start caption.
    void open() { QTest::mouseClick(table.findChild<QLabel*>("lblStrtSeg"), Qt::LeftButton); }
    // Types each value and presses Return in its box. In the refused cases, the Return in the
    // finish box is what runs the OK check.
    void enter(const char* start, const char* finish) {
        QTest::keyClicks(box("txtStrtSeg"), start);
        QTest::keyClick(box("txtStrtSeg"), Qt::Key_Return);
        QTest::keyClicks(box("txtFinSeg"), finish);
        QTest::keyClick(box("txtFinSeg"), Qt::Key_Return);
    }
};

// Focus starts in the start box. Tab and Down move to the finish box, and Up moves back. Tab in
// the finish box accepts the range, closes the dialog, updates both captions and reports nothing.
TEST_F(BoundaryDialogTest, KeysMoveBetweenTheBoxesAndTheLastOnePressesOkay) {
    show(Segments(12));
    open();
    ASSERT_FALSE(dialog()->isHidden());
    EXPECT_EQ(table.focusWidget(), box("txtStrtSeg"));
    QTest::keyClicks(box("txtStrtSeg"), "3");
    QTest::keyClick(box("txtStrtSeg"), Qt::Key_Tab);
    EXPECT_EQ(table.focusWidget(), box("txtFinSeg"));
    QTest::keyClick(box("txtFinSeg"), Qt::Key_Up);
    EXPECT_EQ(table.focusWidget(), box("txtStrtSeg"));
    QTest::keyClick(box("txtStrtSeg"), Qt::Key_Down);
    EXPECT_EQ(table.focusWidget(), box("txtFinSeg"));
    QTest::keyClicks(box("txtFinSeg"), "6");
    QTest::keyClick(box("txtFinSeg"), Qt::Key_Tab);
    EXPECT_TRUE(dialog()->isHidden());
    EXPECT_EQ(table.selection(), (Selection{3, 6}));
    EXPECT_EQ(text("lblStrtSeg"), "3");
    EXPECT_EQ(text("lblFinSeg"), "6");
    EXPECT_TRUE(reports.isEmpty());

    // Opening again starts from empty boxes.
    QTest::mouseClick(table.findChild<QLabel*>("lblFinSeg"), Qt::LeftButton);
    // A click on the finish caption opens the dialog too, and the earlier entries are gone.
    EXPECT_FALSE(dialog()->isHidden());
    EXPECT_TRUE(box("txtStrtSeg")->text().isEmpty());
    EXPECT_TRUE(box("txtFinSeg")->text().isEmpty());
}

TEST_F(BoundaryDialogTest, RefusedNumbersAreLoggedAndChangeNothing) {
    struct Case {
        const char* start;
        const char* finish;
        const char* report;
    };
    // Each report is "cmdOkSB_Click |" with the refused text and the reason. The bounds message
    // gives the range 1 : 12, and start > finish is reported only once both numbers are valid.
    const Case cases[] = {
        {"x", "5", "cmdOkSB_Click |x 'txtStrtSeg.Text' is not numeric. "},
        {"", "5", "cmdOkSB_Click | 'txtStrtSeg.Text' is not numeric. "},
        {"3", "5.", "cmdOkSB_Click |5. 'txtFinSeg.Text' is not numeric. "},
        {"0", "5", "cmdOkSB_Click |0 'txtStrtSeg.Text' is not in bounds. --- 1 : 12"},
        {"3", "13", "cmdOkSB_Click |13 'txtFinSeg.Text' is not in bounds. --- 1 : 12"},
        {"7", "3", "cmdOkSB_Click |7 'txtStrtSeg' > 'txtFinSeg'."},
    };
    // Each case starts fresh. Clicking rowPoint(1) selects segment 2, and the reports are cleared
    // so that only the dialog's report is compared.
    for (const Case& c : cases) {
        show(Segments(12));
        QTest::mouseClick(grid(), Qt::LeftButton, {}, rowPoint(1));
        reports.clear();
        open();
        enter(c.start, c.finish);
        EXPECT_EQ(reports, QStringList{c.report}) << c.start << " " << c.finish;
        // A refusal keeps the earlier selection and caption, leaves the dialog open and asks no
        // message box.
        EXPECT_EQ(table.selection(), (Selection{2, 2})) << c.start << " " << c.finish;
        EXPECT_EQ(text("lblFinSeg"), "2") << c.start << " " << c.finish;
        EXPECT_FALSE(dialog()->isHidden()) << c.start << " " << c.finish;
        EXPECT_TRUE(boxes.asked.isEmpty()) << c.start << " " << c.finish;
    }
}

// The result fits pairs at records 4-5 and 8-9. The start 5 moves back to the pair start 4, and
// the finish 8 moves on to the pair end 9.
TEST_F(BoundaryDialogTest, AcceptedRangeTakesInWholeBiofeedbackPairs) {
    std::vector<SegmentRecord> records = Segments(12);
    MakePair(records, 4);
    MakePair(records, 8);
    show(records);
    open();
    enter("5", "8");
    EXPECT_EQ(table.selection(), (Selection{4, 9}));
    EXPECT_EQ(text("lblStrtSeg"), "4");
    EXPECT_EQ(text("lblFinSeg"), "9");
    // Inside the selection the rows take the highlight colour.
    EXPECT_EQ(cell(6, 5)->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Highlight));
    // Accepting an adjusted range still closes the dialog.
    EXPECT_TRUE(dialog()->isHidden());
}

// Three ways to close the dialog are tried in turn: the Cancel button, a click on a grid cell and
// a move of the slider.
TEST_F(BoundaryDialogTest, CancelACellClickOrTheSliderCloseIt) {
    show(Segments(12));
    open();
    table.findChild<QPushButton*>("cmdCancelSB")->click();
    EXPECT_TRUE(dialog()->isHidden());

    open();
    QTest::mouseClick(grid(), Qt::LeftButton, {}, cellPoint(4, 3));
    EXPECT_TRUE(dialog()->isHidden());

    open();
    table.findChild<QSlider*>("VSlider2")->setValue(9);
    EXPECT_TRUE(dialog()->isHidden());
    EXPECT_EQ(table.selection(), (Selection{5, 5}));
}

// Members are built in declaration order, so the temporary folder and scripted boxes exist before
// the window that takes them is constructed.
class SelectMenuTest : public ::testing::Test {
protected:
    SelectMenuTest() : window(HomeFolder(dir.path()), boxes) {}
    QAction* action(const char* name) { return window.findChild<QAction*>(name); }
    QString caption(const char* name) { return window.findChild<QLabel*>(name)->text(); }

    QTemporaryDir dir;
    test::ScriptedMessageBoxes boxes;
    MainWindow window;
};

// Both select commands stay disabled after load until a session file is written and opened.
TEST_F(SelectMenuTest, SelectCommandsWorkOnlyWithASessionOpen) {
    ASSERT_TRUE(window.load());
    for (const char* name : {"mnuSlctAll", "mnuSlctBndry"}) {
        ASSERT_NE(action(name), nullptr) << name;
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    }
    const QString path = dir.filePath("Relax.LM2");
    WriteSession(path.toStdString(), Segments(12));
    ASSERT_TRUE(window.openSession(path));
    window.show();
    for (const char* name : {"mnuSlctAll", "mnuSlctBndry"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;

    // Select All spans the whole session, 1 to 12.
    action("mnuSlctAll")->trigger();
    EXPECT_EQ(caption("lblStrtSeg"), "1");
    EXPECT_EQ(caption("lblFinSeg"), "12");

    // A refusal goes to the log.
    action("mnuStartLogfile")->trigger();
    // The log item is triggered before the refused entry and again before the file is read. The
    // logged line has a space where the in-table report has "|". The refusal leaves the finish
    // caption at 12.
    action("mnuSlctBndry")->trigger();
    auto* dialog = window.findChild<QWidget*>("fraSelctSegs");
    ASSERT_FALSE(dialog->isHidden());
    window.findChild<QLineEdit*>("txtStrtSeg")->setText("9");
    window.findChild<QLineEdit*>("txtFinSeg")->setText("2");
    window.findChild<QPushButton*>("cmdOkSB")->click();
    EXPECT_FALSE(dialog->isHidden());
    action("mnuStartLogfile")->trigger();
    QFile log(dir.filePath("Lumetra_LOG.LML"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("cmdOkSB_Click 9 'txtStrtSeg' > 'txtFinSeg'."));
    EXPECT_EQ(caption("lblFinSeg"), "12");
}

}  // namespace
}  // namespace lumetra

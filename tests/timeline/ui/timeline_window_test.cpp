// SPDX-License-Identifier: GPL-3.0-or-later
// The timeline panel in the main window, driven as a user drives it.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QToolTip>
#include <QWheelEvent>

#include "editor/ui/segment_buffer.h"
#include "editor/ui/session_table.h"
#include "print/ui/session_printer.h"
#include "support/simulated_device_window.h"
#include "timeline/ui/timeline_panel.h"

namespace lumetra::test {
namespace {

// Every test starts with three segments of 10, 20 and 30 seconds, the first row current and the
// timeline shown.
class TimelineWindowTest : public SimulatedDeviceWindowTest {
protected:
    TimelineWindowTest() {
        // Three segments of 10, 20 and 30 seconds.
        const char* times[] = {"0:10.0", "0:20.0", "0:30.0"};
        for (int row = 0; row < 3; ++row) {
            clickRow(row);
            // Field 11 is the segment's Time field.
            typeField(11, times[row]);
        }
        clickRow(0);
        action("mnuViewTimeline")->trigger();
        // Lets the shown panel be laid out before the tests read its size or map times to pixels.
        QApplication::processEvents();
    }
    TimelinePanel* panel() { return find<TimelinePanel>("picTimeline"); }
    SessionTable* table() { return window->findChild<SessionTable*>(); }
    // The pixel of a time, rounded to the nearest column, at half the panel's height.
    QPoint at(double seconds) {
        return QPoint(static_cast<int>(panel()->xOfTenths(seconds * 10) + 0.5), panel()->height() / 2);
    }
};

TEST_F(TimelineWindowTest, ShownFromTheViewMenuAndRememberedForTheNextStart) {
    ASSERT_TRUE(panel()->isVisible());
    EXPECT_EQ(table()->visibleRows(), 7) << "the window grows for the timeline";
    EXPECT_EQ(panel()->timeline().totalTenths, 600);
    // The shown choice is written to Timeline.ini in the home folder as soon as View is toggled.
    EXPECT_TRUE(QSettings(dir.filePath("home/Timeline.ini"), QSettings::IniFormat).value("timeline/shown").toBool());
    action("mnuCloseFile")->trigger();
    // Closing the file hides the panel; the stored choice still says shown, so the new session
    // shows it again.
    EXPECT_FALSE(panel()->isVisible());
    newSession("2");
    EXPECT_TRUE(panel()->isVisible()) << "a session opens with the timeline it had";
    action("mnuViewTimeline")->trigger();
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_FALSE(QSettings(dir.filePath("home/Timeline.ini"), QSettings::IniFormat).value("timeline/shown").toBool());
}

TEST_F(TimelineWindowTest, AClickSelectsTheSegmentPlayingThenAndADragARange) {
    // 15 s falls inside segment 2 (10 to 30 s), which becomes current, the only selected record
    // and the buffer's record.
    QTest::mouseClick(panel(), Qt::LeftButton, {}, at(15));
    EXPECT_EQ(table()->currentRecord(), 2);
    EXPECT_EQ(table()->selection(), (Selection{2, 2}));
    EXPECT_EQ(find<SegmentBuffer>("fraBuffer")->currentRecord(), 2);

    // Pressing at 5 s (segment 1) and releasing at 45 s (segment 3) selects 1 to 3, and the
    // current record is the one where the press began.
    QTest::mousePress(panel(), Qt::LeftButton, {}, at(5));
    QTest::mouseMove(panel(), at(20));
    QTest::mouseMove(panel(), at(45));
    QTest::mouseRelease(panel(), Qt::LeftButton, {}, at(45));
    EXPECT_EQ(table()->selection(), (Selection{1, 3}));
    EXPECT_EQ(table()->currentRecord(), 1);
}

TEST_F(TimelineWindowTest, TheWheelZoomsTheKeysPanAndFitShowsAll) {
    const TimeWindow whole = panel()->window();
    EXPECT_EQ(whole, WholeSession(600));
    const QPoint mouse = at(15);
    // Two wheel notches of 120 each zoom in around the mouse.
    QWheelEvent wheel(mouse, panel()->mapToGlobal(mouse), {}, {0, 2 * 120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(panel(), &wheel);
    EXPECT_LT(panel()->window().span(), whole.span());
    // Within 2 tenths, since at() rounds the time to a whole pixel.
    EXPECT_NEAR(panel()->tenthsAtX(mouse.x()), 150, 2) << "the time under the mouse stays put";
    const double first = panel()->window().first;
    // Right pans towards later times; Home goes back to the whole session.
    QTest::keyClick(panel(), Qt::Key_Right);
    EXPECT_GT(panel()->window().first, first);
    QTest::keyClick(panel(), Qt::Key_Home);
    EXPECT_EQ(panel()->window(), whole);
}

TEST_F(TimelineWindowTest, TheTooltipSaysWhatPlaysThere) {
    QHelpEvent help(QEvent::ToolTip, at(15), panel()->mapToGlobal(at(15)));
    QApplication::sendEvent(panel(), &help);
    // Segment 2 runs from 10 to 30 s, 20 s in all.
    EXPECT_TRUE(QToolTip::text().startsWith("Segment 2: 0:10.0 to 0:30.0 (20.0 s)")) << QToolTip::text().toStdString();
}

TEST_F(TimelineWindowTest, TheTablesSelectionShowsOnTheGraph) {
    // Selecting all marks records 1 to 3; clicking zero-based row 2 makes record 3 current.
    action("mnuSlctAll")->trigger();
    EXPECT_EQ(panel()->marks().selectedFirst, 1);
    EXPECT_EQ(panel()->marks().selectedLast, 3);
    clickRow(2);
    EXPECT_EQ(panel()->marks().current, 3);
}

TEST_F(TimelineWindowTest, AnEditInTheBufferRedrawsTheCurveAndUndoTakesItBack) {
    clickRow(1);
    // Field 1 is Ch 1's start frequency, as the curve check below shows.
    typeField(1, "12.5");
    EXPECT_DOUBLE_EQ(panel()->timeline().records[1].curve(TimelineCurve::Ch1Freq).start, 12.5);
    typeField(11, "1:05.5");
    // "1:05.5" plays 652 tenths, so the total is 100 + 652 + 300, and the only difference is the
    // time played as 1:05.2.
    EXPECT_EQ(panel()->timeline().totalTenths, 100 + 652 + 300);
    const auto& differences = panel()->timeline().records[1].differences;
    ASSERT_EQ(differences.size(), 1u);
    EXPECT_EQ(differences[0].played, "1:05.2");
    // Each field typed is an undo step of its own: the time goes back first, then the frequency.
    action("mnuUndo")->trigger();
    // The first undo restores the 20 s time, total 600, while the frequency edit stays.
    EXPECT_EQ(panel()->timeline().totalTenths, 600);
    EXPECT_DOUBLE_EQ(panel()->timeline().records[1].curve(TimelineCurve::Ch1Freq).start, 12.5);
    action("mnuUndo")->trigger();
    // The second undo brings back the default start frequency of 8 Hz.
    EXPECT_DOUBLE_EQ(panel()->timeline().records[1].curve(TimelineCurve::Ch1Freq).start, 8);
}

TEST_F(TimelineWindowTest, TheGuidesTypedTimeExampleCanBeTyped) {
    // The Time field takes half seconds: the guide's example is one it keeps as typed.
    clickRow(1);
    // The field stores "7:33.3" as "7:33.0", and typing "7:33.0" keeps it.
    typeField(11, "7:33.3");
    EXPECT_EQ(find<QLineEdit>("txtSegPram(11)")->text().trimmed(), "7:33.0");
    typeField(11, "7:33.0");
    EXPECT_EQ(find<QLineEdit>("txtSegPram(11)")->text().trimmed(), "7:33.0");
    const auto& differences = panel()->timeline().records[1].differences;
    ASSERT_EQ(differences.size(), 1u);
    EXPECT_EQ(differences[0].typed, "7:33.0");
    // The kept time still plays shorter, 7:28.0, so it shows as a difference.
    EXPECT_EQ(differences[0].played, "7:28.0");
}

TEST_F(TimelineWindowTest, ARunMarksTheSegmentBeingPlayed) {
    // Starts a realtime run and waits until the status line reports it running.
    clickRealtimeSwitch();
    find<QPushButton>("cmdRT(1)")->click();
    auto* status = find<QLabel>("Label3a");
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text() == "Running Segment -1"; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel()->marks().playingTenths.has_value(); }, 2000));
    // The first mark lies within segment 1, between 0 and 100 tenths.
    EXPECT_GE(*panel()->marks().playingTenths, 0);
    EXPECT_LT(*panel()->marks().playingTenths, 100);
    // After 300 ms the run has gone on, so the mark has moved past 0.
    QTest::qWait(300);
    EXPECT_GT(*panel()->marks().playingTenths, 0) << "the mark moves with the run";
    // Cancelling the run removes the mark.
    find<QPushButton>("cmdCancel")->click();
    EXPECT_FALSE(panel()->marks().playingTenths.has_value());
}

TEST_F(TimelineWindowTest, ExportWritesThePictureInTheFormatChosen) {
    WorkInFileManager([](FileManager& fm) {
        // Index 0 writes a PNG and index 1 an SVG; the whole-session picture comes out 1600 by 600
        // pixels.
        fm.findChild<QComboBox*>("cboTimelineFormat")->setCurrentIndex(0);
        fm.findChild<QRadioButton*>("optTimelineWhole")->setChecked(true);
        ChooseFile(fm, "Picture");
        fm.findChild<QPushButton*>("cmdFileOption")->click();
    });
    action("mnuExportTimeline")->trigger();
    const QImage picture(dir.filePath("Picture.png"));
    EXPECT_EQ(picture.size(), QSize(1600, 600));
    EXPECT_EQ(find<QLabel>("lblStatus")->text(),
              "Timeline exported to " + QDir::toNativeSeparators(dir.filePath("Picture.png")));

    WorkInFileManager([](FileManager& fm) {
        // The second export changes only the format and the name, keeping the other choices.
        fm.findChild<QComboBox*>("cboTimelineFormat")->setCurrentIndex(1);
        ChooseFile(fm, "Drawing");
        fm.findChild<QPushButton*>("cmdFileOption")->click();
    });
    action("mnuExportTimeline")->trigger();
    QFile svg(dir.filePath("Drawing.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));
}

TEST_F(TimelineWindowTest, TheWholeSessionPictureShowsNoSelectionWhatTheTimelineShowsKeepsIt) {
    // Exports a PNG with the given extent choice and loads it back.
    const auto exported = [this](const QString& name, const char* choice) {
        WorkInFileManager([=](FileManager& fm) {
            fm.findChild<QComboBox*>("cboTimelineFormat")->setCurrentIndex(0);
            fm.findChild<QRadioButton*>(choice)->setChecked(true);
            ChooseFile(fm, name);
            fm.findChild<QPushButton*>("cmdFileOption")->click();
        });
        action("mnuExportTimeline")->trigger();
        const QImage picture(dir.filePath(name + ".png"));
        EXPECT_FALSE(picture.isNull()) << name.toStdString();
        return picture;
    };
    clickRow(0);
    const QImage wholeOne = exported("WholeOne", "optTimelineWhole");
    const QImage shownOne = exported("ShownOne", "optTimelineShown");
    clickRow(2);
    action("mnuSlctAll")->trigger();
    const QImage wholeAll = exported("WholeAll", "optTimelineWhole");
    const QImage shownAll = exported("ShownAll", "optTimelineShown");
    // The whole-session pictures match whatever is selected; the pictures of what is shown differ,
    // since the screen shades the selection.
    EXPECT_TRUE(wholeOne == wholeAll) << "the selection and the current segment are not shaded";
    EXPECT_FALSE(shownOne == shownAll) << "the picture of the screen shows them as the screen does";
}

TEST_F(TimelineWindowTest, AHiddenTimelineExportsTheWholeSession) {
    action("mnuViewTimeline")->trigger();
    ASSERT_FALSE(panel()->isVisible());
    // Each starts opposite to what is expected, so the checks also prove the dialog code ran.
    bool shownOffered = true, wholeChosen = false;
    int width = 0;
    WorkInFileManager([&](FileManager& fm) {
        shownOffered = fm.findChild<QRadioButton*>("optTimelineShown")->isEnabled();
        wholeChosen = fm.findChild<QRadioButton*>("optTimelineWhole")->isChecked();
        width = fm.findChild<QSpinBox*>("txtTimelineWidth")->value();
        ChooseFile(fm, "Hidden");
        fm.findChild<QPushButton*>("cmdFileOption")->click();
    });
    action("mnuExportTimeline")->trigger();
    EXPECT_FALSE(shownOffered) << "nothing is shown to export";
    EXPECT_TRUE(wholeChosen);
    EXPECT_EQ(width, 1600);
    EXPECT_EQ(QImage(dir.filePath("Hidden.png")).size(), QSize(1600, 600));
}

TEST_F(TimelineWindowTest, TheStylesFocusFrameShowsWhileTheKeysGoToTheTimeline) {
    // The window must be active before the focus frame can be compared.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QImage unfocused = panel()->grab().toImage();
    // Tab from the field before the timeline, as the user reaches it.
    QWidget* before = panel()->previousInFocusChain();
    while (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible())
        before = before->previousInFocusChain();
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), panel());
    const QImage focused = panel()->grab().toImage();
    EXPECT_FALSE(focused == unfocused) << "a frame shows where the keys go";
    // Compares all but a 4-pixel border: the focus frame may change only the edge.
    const QRect inside = focused.rect().adjusted(4, 4, -4, -4);
    EXPECT_TRUE(focused.copy(inside) == unfocused.copy(inside))
        << "at the edge: the curves keep their colours";
    // Tab goes on to the Fit button, then out of the timeline.
    QTest::keyClick(panel(), Qt::Key_Tab);
    // Tab moves to the Fit button next, and one more Tab leaves the timeline.
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>("cmdFitTimeline"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* after = QApplication::focusWidget();
    ASSERT_TRUE(after && after != panel() && !panel()->isAncestorOf(after));
    EXPECT_TRUE(panel()->grab().toImage() == unfocused) << "and leaves with the focus";
}

TEST_F(TimelineWindowTest, PrintSetupAddsTheTimelinePageAfterTheTable) {
    window->sessionPrinter()->setPrinterCheck([] { return false; });
    action("mnuPrintSetup")->trigger();
    auto* box = find<QCheckBox>("chkPrintAppendix");
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), "Print the timeline after the table");
    box->setChecked(true);
    // By this point the printed choice is stored in Timeline.ini.
    find<QPushButton>("cmdSelectFont")->click();
    EXPECT_TRUE(QSettings(dir.filePath("home/Timeline.ini"), QSettings::IniFormat).value("timeline/printed").toBool());
    AnswerFileManager("Table");
    action("mnuPrintSeshn")->trigger();
    // Two pages: the table's and the timeline page after it.
    EXPECT_EQ(find<QLabel>("lblStatus")->text(),
              "Printed 2 pages to " + QDir::toNativeSeparators(dir.filePath("Table.pdf")));
}

}  // namespace
}  // namespace lumetra::test

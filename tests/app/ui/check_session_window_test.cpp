// SPDX-License-Identifier: GPL-3.0-or-later
// Utilities > Check Session on a session with findings: the list shows them, a click selects
// a finding's segments in the table, Fix makes the change as one step that Undo takes back,
// and the list follows every edit while it is open.
#include <QDoubleSpinBox>
#include <QSettings>
#include <QTreeWidget>

#include "check/qt/check_thresholds_setting.h"
#include "check/ui/check_window.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "support/editor_window_fixture.h"
#include "timeline/ui/timeline_panel.h"

namespace lumetra {
namespace {

// Each test starts with a three-segment session that has two findings already listed: an abrupt
// frequency change from segment 1 into 2, and a time in segment 2 that the device plays
// differently.
class CheckSessionWindowTest : public test::EditorWindowTest {
protected:
    CheckSessionWindowTest() {
        std::vector<SegmentRecord> records(3, DefaultSegment('.'));
        records[0].Ch1FreqFinish = 14;    // jumps to segment 2's 8 Hz
        records[1].setSegTime("7:33.3");  // plays as 7:28.0
        check(records);
    }
    // The records as a session file made elsewhere, opened and checked.
    void check(std::vector<SegmentRecord> records, const QString& name = "Mine.LM2") {
        RecodeSession(records);
        WriteSession(file(name), records);
        // An open session is closed first, so a test that calls check again, as the structure-fix
        // test does, replaces the constructor's session.
        if (window->session().isOpen()) action("mnuCloseFile")->trigger();
        openFile(name);
        action("mnuCheckSession")->trigger();
        // Only valid after the check command has opened its window; rows() and clickFinding() read
        // this list.
        list = find<QTreeWidget>("lstFindings");
    }
    // Each row is its severity, segments and check name joined by spaces, e.g. "warning 1-2
    // abrupt-freq"; a finding with no segments shows "-".
    QStringList rows() const {
        QStringList shown;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            shown << list->topLevelItem(i)->text(0) + " " + list->topLevelItem(i)->text(1) + " " +
                         list->topLevelItem(i)->text(2);
        return shown;
    }
    void clickFinding(int row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        // The click lands at the centre of the item's rectangle in viewport coordinates, so the
        // window handles it as a user's click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
    }
    // Trimmed so that comparisons such as "7:28.0" do not depend on any padding around the time
    // text.
    std::string segTime(int n) {
        return QString::fromStdString(window->session().record(n).segTimeText())
            .trimmed()
            .toStdString();
    }

    QTreeWidget* list = nullptr;
};

TEST_F(CheckSessionWindowTest, ShowsTheFindingsWithTheirSeverityAndSegments) {
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(find<CheckWindow>("frmCheckSession")->isVisible());
    // The order is two warnings and then two notes, matching the summary of 0 errors, 2 warnings
    // and 2 notes below.
    EXPECT_EQ(rows(), (QStringList{"warning 1-2 abrupt-freq", "warning 2 time-cut",
                                   "note - total-time", "note - image-size"}));
    EXPECT_FALSE(list->topLevelItem(0)->icon(0).isNull());
    EXPECT_EQ(find<QLabel>("lblCheckSummary")->text(), "0 errors, 2 warnings, 2 notes");
    EXPECT_TRUE(find<QLabel>("lblCheckThresholds")->text().contains("time-cut > 1.0 s"));
}

TEST_F(CheckSessionWindowTest, AClickSelectsTheSegmentsOfTheFinding) {
    clickFinding(0);
    EXPECT_EQ(find<QLabel>("lblStrtSeg")->text(), "1");
    EXPECT_EQ(find<QLabel>("lblFinSeg")->text(), "2");
    // The timeline shows the table's selection, also one made before it was first shown.
    action("mnuViewTimeline")->trigger();
    const TimelineMarks& marks = find<TimelinePanel>("picTimeline")->marks();
    EXPECT_EQ(marks.selectedFirst, 1);
    EXPECT_EQ(marks.selectedLast, 2);
    clickFinding(1);
    EXPECT_EQ(find<QLabel>("lblStrtSeg")->text(), "2");
    EXPECT_EQ(find<QLabel>("lblFinSeg")->text(), "2");
    EXPECT_EQ(marks.selectedFirst, 2);
    EXPECT_EQ(find<QLineEdit>("txtSegPram(0)")->text(), "2");
}

TEST_F(CheckSessionWindowTest, FixMakesTheChangeAndUndoTakesItBack) {
    auto* fix = find<QPushButton>("cmdFix");
    clickFinding(2);  // a note has no fix
    EXPECT_FALSE(fix->isEnabled());
    clickFinding(1);
    ASSERT_TRUE(fix->isEnabled());
    EXPECT_EQ(find<QLabel>("lblFixCaption")->text(), "Fix: Type the time the device plays");
    fix->click();
    EXPECT_EQ(segTime(2), "7:28.0");
    EXPECT_EQ(rows(),
              (QStringList{"warning 1-2 abrupt-freq", "note - total-time", "note - image-size"}));

    QTest::qWait(0);  // the step goes onto the history once the click is handled
    EXPECT_EQ(action("mnuUndo")->text().toStdString(),
              "Undo Fix: Type the time the device plays, segment 2");
    // One Undo brings back both the old time and the warning, so the fix went onto the history as
    // one step.
    action("mnuUndo")->trigger();
    EXPECT_EQ(segTime(2), "7:33.3");
    EXPECT_TRUE(rows().contains("warning 2 time-cut"));
}

// After the fix the session has 3 segments instead of 4 and the error row is gone; Undo restores
// the count and the error.
TEST_F(CheckSessionWindowTest, AStructureFixRemovesASegmentAndUndoBringsItBack) {
    std::vector<SegmentRecord> records(4, DefaultSegment('.'));
    records[1].KindFlags = records[2].KindFlags = 0x60;  // two supplemental segments side by side
    check(records, "Twice.LM2");
    ASSERT_EQ(rows().first(), "error 2-3 two-supplemental");
    clickFinding(0);
    find<QPushButton>("cmdFix")->click();
    EXPECT_EQ(window->session().totalRecords(), 3);
    EXPECT_EQ(rows(), (QStringList{"note - total-time", "note - image-size"}));
    QTest::qWait(0);
    action("mnuUndo")->trigger();
    EXPECT_EQ(window->session().totalRecords(), 4);
    EXPECT_EQ(rows().first(), "error 2-3 two-supplemental");
}

TEST_F(CheckSessionWindowTest, ClosingTheSessionEmptiesTheList) {
    action("mnuCloseFile")->trigger();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(find<QLabel>("lblCheckSummary")->text(), "No session is open.");
}

// Clicking the first finding makes segment 1 current, so field 6 is segment 1's finish; qWait(0)
// lets the list refresh after the edit.
TEST_F(CheckSessionWindowTest, TheListFollowsEditsMadeInTheBuffer) {
    clickFinding(0);
    // Segment 1 current: its finish frequency typed back to 8 Hz ends the jump.
    typeField(6, "8");
    QTest::qWait(0);
    EXPECT_EQ(rows(),
              (QStringList{"warning 2 time-cut", "note - total-time", "note - image-size"}));
}

// With the abrupt-change threshold at 7, segment 1's jump from 14 Hz to 8 Hz is only 6 Hz, so that
// warning no longer shows; the value is also read back from the home folder.
TEST_F(CheckSessionWindowTest, ChangedThresholdsAreKeptInTheHomeFolder) {
    QTimer::singleShot(0, [this] {
        auto* dialog = find<QDialog>("frmCheckThresholds");
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QDoubleSpinBox*>("txtAbruptFrequency")->setValue(7);
        dialog->findChild<QPushButton*>("cmdOK")->click();
    });
    find<QPushButton>("cmdThresholds")->click();
    EXPECT_FALSE(rows().contains("warning 1-2 abrupt-freq"));
    EXPECT_EQ(LoadCheckThresholds(HomeFolder(dir.filePath("home"))).abruptFrequencyHz, 7);
}

// A low edge of 30 above a high edge of 20 disables OK and shows the problem; Return does not
// close the dialog either, and raising the high edge to 35 clears both.
TEST_F(CheckSessionWindowTest, AReversedFlickerBandIsRefusedWithTheSettingNamed) {
    bool checked = false;
    QTimer::singleShot(0, [this, &checked] {
        auto* dialog = find<QDialog>("frmCheckThresholds");
        ASSERT_NE(dialog, nullptr);
        auto* ok = dialog->findChild<QPushButton*>("cmdOK");
        auto* problem = dialog->findChild<QLabel*>("lblThresholdsProblem");
        EXPECT_TRUE(ok->isEnabled());
        EXPECT_FALSE(problem->isVisible());
        dialog->findChild<QDoubleSpinBox*>("txtFlickerLow")->setValue(30);
        dialog->findChild<QDoubleSpinBox*>("txtFlickerHigh")->setValue(20);
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_TRUE(problem->isVisible());
        EXPECT_EQ(problem->text(),
                  "The flicker band from (30.0 Hz) must be below the flicker band to (20.0 Hz).");
        QTest::keyClick(dialog, Qt::Key_Return);  // Enter does not take them either
        EXPECT_TRUE(dialog->isVisible());
        dialog->findChild<QDoubleSpinBox*>("txtFlickerHigh")->setValue(35);
        EXPECT_TRUE(ok->isEnabled());
        EXPECT_FALSE(problem->isVisible());
        ok->click();
        checked = true;
    });
    find<QPushButton>("cmdThresholds")->click();
    EXPECT_TRUE(checked);
    // The window shows what the check now measures with.
    EXPECT_TRUE(
        find<QLabel>("lblCheckThresholds")->text().contains("flicker-band 30.0 to 35.0 Hz"));
    // Only flickerLowHz is read back; the label check above already shows the band as 30.0 to 35.0
    // Hz.
    EXPECT_EQ(LoadCheckThresholds(HomeFolder(dir.filePath("home"))).flickerLowHz, 30);
}

// A settings file with a band the wrong way round, as a hand edit leaves it.
class StoredThresholdsTest : public test::EditorWindowTest {};

TEST_F(StoredThresholdsTest, ThresholdsThatCannotBeUsedAreNamedAndTheDefaultsStandIn) {
    {
        // The QSettings object ends at the closing brace, so its values are written to the file
        // before the window reads them.
        QSettings stored(dir.filePath("home/CheckThresholds.ini"), QSettings::IniFormat);
        stored.setValue("check/flickerLowHz", 30);
        stored.setValue("check/flickerHighHz", 20);
    }
    // Bright 20 Hz flicker for 30 s: the default band warns of it.
    std::vector<SegmentRecord> records(1, DefaultSegment('.'));
    SegmentRecord& r = records[0];
    r.Ch1FreqStart = r.Ch1FreqFinish = r.Ch2FreqStart = r.Ch2FreqFinish = 20;
    r.setSegTime("0:30.0");
    RecodeSession(records);
    WriteSession(file("Flicker.LM2"), records);
    openFile("Flicker.LM2");
    action("mnuCheckSession")->trigger();
    const QString shown = find<QLabel>("lblCheckThresholds")->text();
    // The stored band cannot be used, so the default band of 15 to 25 Hz is shown and used
    // instead, and the 20 Hz segment gives a flicker-band finding first.
    EXPECT_TRUE(shown.contains("flicker-band 15.0 to 25.0 Hz")) << shown.toStdString();
    EXPECT_TRUE(
        shown.contains("CheckThresholds.ini holds thresholds that cannot be used (the "
                       "flicker band from (30.0 Hz) must be below the flicker band to "
                       "(20.0 Hz)); defaults stand in for them."))
        << shown.toStdString();
    const auto* list = find<QTreeWidget>("lstFindings");
    ASSERT_GE(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(2), "flicker-band");
}

}  // namespace
}  // namespace lumetra

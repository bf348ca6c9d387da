// SPDX-License-Identifier: GPL-3.0-or-later
// The segment buffer driven as a user would: typing, Enter, clicks on fields, check boxes
// and the slider, and the records that land in the session file.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include "editor/ui/segment_buffer.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "session/core/session_document.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

// The fixture owns a session on a file in a temporary folder and a buffer bound to it. open() must
// run before load() or any field access.
class SegmentBufferTest : public ::testing::Test {
protected:
    // Opens a session of `count` default segments, with `special` records made supplemental.
    void open(int count, char sep = '.', std::vector<int> special = {}) {
        // Every record is a copy of the default segment for the given separator. Record n sits at
        // index n-1.
        std::vector<SegmentRecord> records(static_cast<std::size_t>(count), DefaultSegment(sep));
        for (int n : special) {
            records[static_cast<std::size_t>(n - 1)].KindFlags = 0x60;
            records[static_cast<std::size_t>(n - 1)].setSegTime("SpclSeg");
        }
        WriteSession(home / "Relax.LM2", records);
        session.open(home / "Relax.LM2");
        buffer.setSession(&session, sep);
        buffer.show();
    }
    // populateBuffer receives the parameter itself, so any correction it writes back is lost here.
    void load(int n) { buffer.populateBuffer(n); }
    SegmentRecord record(int n) { return session.record(n); }

    QLineEdit* field(int i) { return buffer.findChild<QLineEdit*>(QStringLiteral("txtSegPram(%1)").arg(i)); }
    QCheckBox* check(int i) { return buffer.findChild<QCheckBox*>(QStringLiteral("chkSegCtrl(%1)").arg(i)); }
    QLabel* code(int i) { return buffer.findChild<QLabel*>(QStringLiteral("Label44(%1)").arg(i)); }
    QSlider* slider() { return buffer.findChild<QSlider*>("HSlider1"); }
    void click(int i) { QTest::mouseClick(field(i), Qt::LeftButton); }
    // Replaces the field's text by typing, then Enter.
    void type(int i, const QString& text) {
        // Select all, then Backspace, empties the field. The text is then typed key by key, and
        // Return commits it as Enter would.
        field(i)->selectAll();
        QTest::keyClick(field(i), Qt::Key_Backspace);
        QTest::keyClicks(field(i), text);
        QTest::keyClick(field(i), Qt::Key_Return);
    }

    testing::TempFolder home;
    SessionDocument session{home / "Backup.bak"};
    SegmentBuffer buffer;
};

TEST_F(SegmentBufferTest, TypedValueIsWrittenToItsRecordAndNothingElse) {
    open(3);
    const SegmentRecord first = record(1), second = record(2), third = record(3);
    load(2);
    type(1, "12.5");
    SegmentRecord expected = second;
    expected.Ch1FreqStart = 12.5f;
    // Packing derives the record's stored bytes from its values. This expects the buffer to have
    // packed the edited record the same way.
    PackSegmentBytes(expected);
    EXPECT_EQ(record(2), expected);
    EXPECT_EQ(record(1), first);
    EXPECT_EQ(record(3), third);
    EXPECT_TRUE(session.dataChanged());
}

TEST_F(SegmentBufferTest, SavingAnUnchangedSegmentKeepsDataChangedAsItWas) {
    for (bool before : {false, true}) {
        open(3);
        load(2);
        session.setDataChanged(before);
        // An explicit save of an unchanged segment, followed by typing "15" (the value already
        // shown), must leave the flag at whatever it was before.
        buffer.saveBuffer(2);
        type(2, "15");  // the value it already holds
        EXPECT_EQ(session.dataChanged(), before);
        session.close();
    }
}

TEST_F(SegmentBufferTest, EmptyFrequencyIsSavedAsHalfAHertzInThePcsFormat) {
    struct Case {
        char sep;
        QLocale locale;
        const char* shown;
    };
    const QLocale system;
    for (const Case& c : {Case{'.', QLocale(QLocale::English), "0.5"}, Case{',', QLocale(QLocale::German), "0,5"}}) {
        // The default locale is set before opening, so the buffer formats with it. The system
        // locale is restored after the loop.
        QLocale::setDefault(c.locale);
        open(2, c.sep);
        load(1);
        // An empty frequency is stored as 0.5 and shown with the locale's decimal separator.
        field(1)->clear();
        buffer.saveBuffer(1);
        EXPECT_EQ(field(1)->text(), c.shown);
        EXPECT_EQ(record(1).Ch1FreqStart, 0.5f);
        session.close();
    }
    QLocale::setDefault(system);
}

TEST_F(SegmentBufferTest, OutOfRangeLoadIsCorrectedAndLogged) {
    struct Case {
        int asked, loaded;
        const char* context;
        const char* message;
    };
    open(3);
    // Asking for record 0 loads record 1, and asking for 9 of 3 loads record 3. Each logs exactly
    // one report.
    for (const Case& c : {Case{0, 1, "PopulateBuffer(0)", " 'RecordNumbr' > 1 "},
                          Case{9, 3, "PopulateBuffer(9)", " 'RecordNumbr' > 'TotalNumbrOfRecrds' "}}) {
        QSignalSpy reports(&buffer, &SegmentBuffer::reported);
        int n = c.asked;
        buffer.populateBuffer(n);
        // populateBuffer writes the corrected number back through its argument.
        EXPECT_EQ(n, c.loaded);
        EXPECT_EQ(buffer.currentRecord(), c.loaded);
        EXPECT_EQ(field(0)->text(), QString::number(c.loaded));
        ASSERT_EQ(reports.count(), 1);
        EXPECT_EQ(reports[0][0].toString(), c.context);
        EXPECT_EQ(reports[0][1].toString(), c.message);
    }
}

TEST_F(SegmentBufferTest, SupplementalRecordShowsXAndIsNeverWritten) {
    open(3, '.', {2});
    load(1);
    // Field 2 is changed on segment 1 first, so any value the buffer failed to clear would show on
    // the supplemental segment.
    type(2, "7");
    const SegmentRecord special = record(2);
    load(2);
    EXPECT_EQ(field(0)->text(), "x");
    // Nothing of segment 1 stays on show.
    for (int f = 1; f <= 11; ++f) EXPECT_EQ(field(f)->text(), "") << f;
    for (int box = 0; box < 15; ++box) EXPECT_FALSE(check(box)->isChecked()) << box;
    // Saving the supplemental record's number leaves its stored record unchanged.
    buffer.saveBuffer(2);
    EXPECT_EQ(record(2), special);
    load(3);
    // Segment 3 shows its own stored 15, not the typed 7 or the cleared field.
    EXPECT_EQ(field(2)->text(), "15");
}

TEST_F(SegmentBufferTest, SaveOutsideTheSessionIsRefusedWithALogLine) {
    open(3);
    load(1);
    const SegmentRecord first = record(1);
    QSignalSpy reports(&buffer, &SegmentBuffer::reported);
    // Numbers below 1 and above the record count are refused. The second message includes the
    // count, 3.
    buffer.saveBuffer(0);
    buffer.saveBuffer(4);
    ASSERT_EQ(reports.count(), 2);
    EXPECT_EQ(reports[0][0].toString(), "SaveBuffer(0)");
    EXPECT_EQ(reports[0][1].toString(), "RecordNum < 1 ... No Save");
    EXPECT_EQ(reports[1][0].toString(), "SaveBuffer(4)");
    EXPECT_EQ(reports[1][1].toString(), "RecordNum > TotalNumbrOfRecrds (3)... No Save");
    EXPECT_EQ(record(1), first);
}

TEST_F(SegmentBufferTest, TypedValuesAreCleanedAndClampedOnEnter) {
    struct Case {
        int field;
        const char* typed;
        const char* shown;
    };
    // The cases run in order on the same record. Field 11's last case is the one that stays
    // stored, as the check below the loop shows.
    const Case cases[] = {
        {1, "12,5", "12.5"},   {6, "1a2.5.3", "12.53"}, {1, "75", "50"},
        {6, "0.2", "0.5"},     {1, "", "0.5"},          {2, "20", "15"},
        {5, "10", "40"},       {10, "900", "600"},      {11, "75", " 1:15.0"},
        {11, "0:07.3", " 0:07.0"}, {11, "0:07.6", " 0:07.5"}, {11, "25:00", "20:00.0"},
        {11, "0:00", " 0:00.5"},
    };
    open(2);
    load(1);
    for (const Case& c : cases) {
        type(c.field, c.typed);
        EXPECT_EQ(field(c.field)->text(), c.shown) << c.field << " " << c.typed;
    }
    // The times show a leading space below ten minutes. The stored text keeps that padding.
    EXPECT_EQ(record(1).segTimeText(), " 0:00.5");
    // Typing 900 into field 10 clamped it to 600, and that value is stored.
    EXPECT_EQ(record(1).PitchFinish, 600);
}

TEST_F(SegmentBufferTest, LeavingAFieldValidatesIt) {
    open(2);
    load(1);
    buffer.activateWindow();
    // Focus changes only deliver focus events to an active window, so the check waits for
    // activation before moving focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&buffer));
    field(7)->setFocus();
    field(7)->setText("99");
    // Moving focus away from field 7 validates it: 99 clamps to 15, and the clamped value is
    // saved.
    field(9)->setFocus();
    EXPECT_EQ(field(7)->text(), "15");
    EXPECT_EQ(record(1).Ch1BriteFinish, 15);
}

TEST_F(SegmentBufferTest, EqualsOnFieldEightCopiesFieldThree) {
    open(2);
    load(1);
    type(3, "12.5");
    // Selecting field 8 ties the slider to it. Equals then copies field 3, and the slider follows
    // at 125 tenths.
    click(8);
    QTest::keyClick(slider(), Qt::Key_Equal);
    EXPECT_EQ(field(8)->text(), "12.5");
    EXPECT_EQ(slider()->value(), 125);
    EXPECT_EQ(record(1).Ch2FreqFinish, 12.5f);
}

TEST_F(SegmentBufferTest, ArrowStepsFollowTheModifierKeys) {
    struct Case {
        int field;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* shown;
    };
    // Each case reopens fresh defaults. For field 6 at 8, a plain step of 0.1 gives 8.1, and a
    // Ctrl step of 1 gives 7.
    const Case cases[] = {
        {1, Qt::Key_Right, Qt::ShiftModifier, "18"},  // 8 Hz + 10.0
        {6, Qt::Key_Left, Qt::ControlModifier, "7"},
        {6, Qt::Key_Right, Qt::NoModifier, "8.1"},
        {2, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier, "7"},
        {5, Qt::Key_Right, Qt::ControlModifier, "200"},
        {11, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier, "1:20.0"},  // one minute
    };
    for (const Case& c : cases) {
        open(2);
        load(1);
        click(c.field);
        QTest::keyClick(slider(), c.key, c.modifiers);
        EXPECT_EQ(field(c.field)->text(), c.shown) << c.field;
        session.close();
    }
}

// After a typed value the slider stands on it: its next step starts from what is shown.
TEST_F(SegmentBufferTest, TheSliderStepsFromATypedValue) {
    struct Case {
        int field;
        const char* typed;
        const char* accepted;
        Qt::Key key;
        const char* stepped;
    };
    const Case cases[] = {
        {6, "20", "20", Qt::Key_Left, "19.9"},
        {1, "75", "50", Qt::Key_Left, "49.9"},
        {2, "3", "3", Qt::Key_Right, "4"},
        {10, "300", "300", Qt::Key_Right, "310"},
        {11, "99:99.9", "20:00.0", Qt::Key_Left, "19:59.5"},
        {11, "1:30", " 1:30.0", Qt::Key_Right, "1:30.5"},
    };
    // Each case reopens the session, so field values start from the defaults, not from the
    // previous case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        open(2);
        load(1);
        click(c.field);
        type(c.field, c.typed);
        EXPECT_EQ(field(c.field)->text(), c.accepted);
        // The step starts from the accepted value. For example, 75 clamped to 50 steps left to
        // 49.9, and 20:00.0 steps left by half a second to 19:59.5.
        QTest::keyClick(slider(), c.key);
        EXPECT_EQ(field(c.field)->text(), c.stepped);
        session.close();
    }
}

TEST_F(SegmentBufferTest, DraggedThumbSnapsToTheStepOfThePress) {
    struct Case {
        int position;
        const char* shown;
    };
    // With Ctrl held the snap is to whole units of 10 slider positions. 123 gives 12, 125 gives 13
    // and 499 gives 50.
    for (const Case& c : {Case{123, "12"}, Case{125, "13"}, Case{499, "50"}}) {
        open(2);
        load(1);
        click(1);
        QSignalSpy edited(&buffer, &SegmentBuffer::segmentEdited);
        QTest::mousePress(slider(), Qt::LeftButton, Qt::ControlModifier, QPoint(2, 2));
        slider()->setSliderDown(true);
        slider()->setSliderPosition(c.position);
        // While the thumb is held down, no edit signal is emitted. Exactly one is emitted on
        // release.
        EXPECT_EQ(edited.count(), 0) << "no live update mid-drag";
        slider()->setSliderDown(false);
        QTest::mouseRelease(slider(), Qt::LeftButton, Qt::ControlModifier, QPoint(2, 2));
        EXPECT_EQ(edited.count(), 1);
        EXPECT_EQ(field(1)->text(), c.shown) << c.position;
        // The stored value equals what the field shows after the snap.
        EXPECT_EQ(record(1).Ch1FreqStart, field(1)->text().toFloat());
        session.close();
    }
}

TEST_F(SegmentBufferTest, RightButtonReleaseJumpsAlongTheSlider) {
    struct Case {
        int x;  // pixels on a brightness slider of 1000 twips
        const char* shown;
    };
    open(2);
    load(1);
    // Each right click jumps the thumb to the clicked position. The last jump, to 15, is the one
    // stored.
    for (const Case& c : {Case{5, "0"}, Case{33, "8"}, Case{60, "15"}}) {
        click(7);
        QTest::mouseClick(slider(), Qt::RightButton, Qt::NoModifier, QPoint(c.x, 5));
        EXPECT_EQ(field(7)->text(), c.shown) << c.x;
    }
    EXPECT_EQ(record(1).Ch1BriteFinish, 15);
}

TEST_F(SegmentBufferTest, HiddenSequencesShowAndHideTheConversionTools) {
    open(2);
    load(1);
    QSignalSpy shown(&buffer, &SegmentBuffer::conversionToolsShown);
    // A digit in the middle of the keys starts the collection again, so "kest1ral" completes
    // nothing.
    QTest::keyClicks(field(11), "kest1ral");
    EXPECT_EQ(shown.count(), 0);
    QTest::keyClicks(field(11), "1kestral");  // a digit starts the collection afresh
    ASSERT_EQ(shown.count(), 1);
    EXPECT_TRUE(shown[0][0].toBool());
    click(2);
    // The keys go to the slider, with field 2 selected, and hide the tools again.
    QTest::keyClicks(slider(), "GLYPH");
    ASSERT_EQ(shown.count(), 2);
    EXPECT_FALSE(shown[1][0].toBool());
}

TEST_F(SegmentBufferTest, CodePanelShowsTheDerivedBytes) {
    open(3);
    // The codes of a segment loaded before they were first viewed show when they are.
    load(2);
    // The code panel may not exist yet, or may be hidden, until it is first shown.
    EXPECT_TRUE(!code(0) || !code(0)->isVisibleTo(&buffer));
    buffer.setCodePanelVisible(true);
    // Showing the panel fills in the codes for the segment loaded before it appeared.
    EXPECT_TRUE(code(0)->isVisibleTo(&buffer));
    const int expected[] = {200, 40, 40, 255, 255, 51, 240, 64, 3, 1, 20, 20};
    for (int i = 0; i < kDeviceCodeSize; ++i) EXPECT_EQ(code(i)->text().toInt(), expected[i]) << i;
    type(11, "1:40");  // T = 1000: scale 1, TimeCode 250
    EXPECT_EQ(code(0)->text(), "250");
    EXPECT_EQ(code(6)->text().toInt() & 3, 1);
}

TEST_F(SegmentBufferTest, SavedRecordsHoldTheirOwnCodeAndOnlyTheLastIsMarkedLast) {
    open(3);
    load(3);
    // Typing into field 5 saves segment 3. saveBuffer(2) then writes the same buffer as segment 2,
    // so record 2 gets pitch 310.
    type(5, "310");
    buffer.saveBuffer(2);  // the last segment's values, saved as segment 2
    load(1);
    type(11, "2:05.3");
    // Every record must equal its own packed form, carry its own segment number, and have bit 0x80
    // only if it is last.
    for (int n = 1; n <= 3; ++n) {
        SegmentRecord derived = record(n);
        PackSegmentBytes(derived);
        EXPECT_EQ(record(n), derived) << n;
        EXPECT_EQ((record(n).OptFlagsA & 0x80) != 0, n == 3) << n;
        EXPECT_EQ(record(n).SegNum, n);
    }
    EXPECT_EQ(record(2).PitchStart, 310);
}

TEST_F(SegmentBufferTest, DualLfosGovernsSyncAndTheChannelTwoFrequencies) {
    open(2);
    load(1);
    EXPECT_TRUE(field(3)->isEnabled());
    EXPECT_FALSE(check(3)->isEnabled());
    // Box 9 is the control this case uses to change both parameter sets. Toggling it disables
    // fields 3 and 8, enables box 3 and clears bit 0 of KindFlags.
    QTest::mouseClick(check(9), Qt::LeftButton);
    EXPECT_FALSE(field(3)->isEnabled());
    EXPECT_FALSE(field(8)->isEnabled());
    EXPECT_TRUE(check(3)->isEnabled());
    EXPECT_EQ(record(1).KindFlags & 0x01, 0);
    // A disabled field is painted with the button colour as its base.
    EXPECT_EQ(field(3)->palette().color(QPalette::Base), field(3)->palette().color(QPalette::Button));
}

TEST_F(SegmentBufferTest, SelectedRowLooksEditableAndTheOtherGreyed) {
    open(2);
    load(1);
    click(2);
    EXPECT_TRUE(slider()->isVisible());
    const QPalette start = field(4)->palette(), finish = field(9)->palette();
    // With field 2 selected, the start row's field 4 keeps an editable base, while the finish
    // row's field 9 is greyed to the button colour.
    EXPECT_NE(start.color(QPalette::Base), finish.color(QPalette::Base));
    EXPECT_EQ(finish.color(QPalette::Base), finish.color(QPalette::Button));
    // Selecting field 0 hides the slider.
    click(0);
    EXPECT_FALSE(slider()->isVisible());
}

TEST_F(SegmentBufferTest, DisabledBufferShowsX) {
    open(2);
    load(1);
    // Disabling the buffer shows "x" in field 0 and disables the parameter fields.
    buffer.enableSegmentBuffer(false);
    EXPECT_EQ(field(0)->text(), "x");
    EXPECT_FALSE(field(1)->isEnabled());
    // Greyed like any disabled field, so that nothing looks editable.
    for (int f : {1, 6, 11})
        EXPECT_EQ(field(f)->palette().color(QPalette::Disabled, QPalette::Base),
                  QApplication::palette().color(QPalette::Button))
            << f;
}

}  // namespace
}  // namespace lumetra

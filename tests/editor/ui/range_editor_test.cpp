// SPDX-License-Identifier: GPL-3.0-or-later
// Range edits driven from the window's controls: Set All through a heading and the slider,
// right-button copies of a check box or a sound table, and the file they leave behind,
// compared with what the core derives from the session as it stood.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include "editor/core/range_edits.h"
#include "editor/ui/buffer_link.h"
#include "editor/ui/range_editor.h"
#include "editor/ui/segment_buffer.h"
#include "session/core/session_document.h"
#include "support/session_table_fixture.h"

namespace lumetra {
namespace {

using testing::kTwipsPerPixel;

// Only the last record carries the last-segment bit, together with both soft-off bits.
void ExpectLastSegmentMarks(const std::vector<SegmentRecord>& records) {
    // The condition i + 1 < size checks every record but the last. The failure text numbers
    // records from 1.
    for (std::size_t i = 0; i + 1 < records.size(); ++i)
        EXPECT_EQ(records[i].OptFlagsA & 0x80, 0) << "record " << i + 1;
    // The mask 0x94 includes the last-segment bit 0x80 together with the other two bits, and all
    // three must be set.
    EXPECT_EQ(records.back().OptFlagsA & 0x94, 0x94);
}

class RangeEditorTest : public ::testing::Test {
protected:
    // The buffer sits at the top and the table directly below it. Both are children of `window`,
    // which owns them.
    RangeEditorTest() {
        buffer->move(0, 0);
        table->setGeometry(0, buffer->height(), 640, 600);
        table->setBufferLink(&link);
        // Table signals enable the buffer and route field clicks to it, so clicks on the table
        // reach the buffer as they would in the program.
        QObject::connect(table, &SessionTable::bufferEnabled, buffer, &SegmentBuffer::enableSegmentBuffer);
        QObject::connect(table, &SessionTable::fieldClicked, buffer, &SegmentBuffer::selectField);
        // Reports from the editor, the buffer and the table are all collected as
        // "context|message", the form the expectations search for.
        auto note = [this](const QString& c, const QString& m) { reports << c + "|" + m; };
        QObject::connect(&editor, &RangeEditor::reported, note);
        QObject::connect(buffer, &SegmentBuffer::reported, note);
        QObject::connect(table, &SessionTable::reported, note);
    }

    // Opens the session with its `special` records made supplemental commands.
    void open(int count, std::vector<int> special = {}) {
        std::vector<SegmentRecord> records = testing::Segments(count);
        for (int n : special) {
            // Record n sits at index n-1. Setting both the kind flags and the time text is what
            // turns a record into a supplemental one.
            records[static_cast<std::size_t>(n - 1)].KindFlags = 0x60;
            records[static_cast<std::size_t>(n - 1)].setSegTime("SpclSeg");
        }
        WriteSession(path(), records);
        session.open(path());
        buffer->setSession(&session, '.');
        table->showSession(RecordsOf(session), "Relax.LM2", '.');
        // populateBuffer is handed a named variable, because it may write a corrected record
        // number back into it.
        int first = 1;
        buffer->populateBuffer(first);
        window.show();
    }
    std::filesystem::path path() const { return home / "Relax.LM2"; }
    std::vector<SegmentRecord> file() const { return ReadSession(path()); }

    // Presses on one row, drags to another and lets go, as a user selects a range.
    void drag(int fromRow, int toRow) {
        // The grid frame receives raw mouse events, as in a user's drag.
        auto* grid = table->findChild<QWidget*>("fraGrid2");
        // Rows are 270 twips tall, starting 45 twips down, and each point is 100 twips into its
        // row. For example, row 2 lands at 685 twips before conversion to pixels.
        auto at = [](int row) { return QPoint(100 / kTwipsPerPixel, (45 + 270 * row + 100) / kTwipsPerPixel); };
        auto send = [grid](QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent event(type, point, grid->mapToGlobal(point), button, held, Qt::NoModifier);
            QApplication::sendEvent(grid, &event);
        };
        // Press, move with the left button held, then release: the selection runs from the pressed
        // row to the released one.
        send(QEvent::MouseButtonPress, at(fromRow), Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, at(toRow), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at(toRow), Qt::LeftButton, Qt::NoButton);
    }
    QLabel* heading(int k) { return table->findChild<QLabel*>(QStringLiteral("lblSetAll(%1)").arg(k)); }
    QLabel* caption(const char* name) { return table->findChild<QLabel*>(name); }
    QLineEdit* field(int i) { return buffer->findChild<QLineEdit*>(QStringLiteral("txtSegPram(%1)").arg(i)); }
    QCheckBox* check(int i) { return buffer->findChild<QCheckBox*>(QStringLiteral("chkSegCtrl(%1)").arg(i)); }
    QRadioButton* soundTable(int k) {
        return buffer->findChild<QRadioButton*>(QStringLiteral("optSndTable(%1)").arg(k));
    }
    QSlider* slider() { return buffer->findChild<QSlider*>("HSlider1"); }
    // Clicks the box as a user would when it is not in the state wanted.
    void setChecked(int box, bool checked) {
        // A click toggles the box, so it is clicked only when its state differs from the one
        // wanted. The assertion catches a click that the box ignored.
        if (check(box)->isChecked() != checked) QTest::mouseClick(check(box), Qt::LeftButton);
        ASSERT_EQ(check(box)->isChecked(), checked);
    }
    std::vector<bool> headingsOpaque() {
        std::vector<bool> opaque;
        // autoFillBackground true means the heading is painted opaque, and false means it shows
        // transparent while blinking.
        for (int k = 1; k <= 11; ++k) opaque.push_back(heading(k)->autoFillBackground());
        return opaque;
    }

    testing::TempFolder home;
    test::ScriptedMessageBoxes boxes;
    SessionDocument session{home / "Backup.bak"};
    QWidget window;
    SegmentBuffer* buffer = new SegmentBuffer(&window);
    SessionTable* table = new SessionTable(boxes, &window);
    SegmentBufferLink link{*buffer};
    // The editor is declared after the table, the buffer and the link, so those exist when it
    // takes references to them.
    RangeEditor editor{session, *table, *buffer, boxes, '.'};
    QStringList reports;  // context|message
};

TEST_F(RangeEditorTest, SetAllWritesTheRegularSegmentsOfTheRangeAndSkipsSpecialOnes) {
    struct Case {
        int parm;
        int sliderValue;
        const char* shown;  // the buffer field afterwards
    };
    // Slider values are in tenths for frequencies and times. For example, 125 on parameter 6 shows
    // "12.5", and 155 on parameter 11 shows "0:15.5".
    const Case cases[] = {{6, 125, "12.5"}, {2, 9, "9"}, {10, 300, "300"}, {11, 155, "0:15.5"}};
    for (const Case& c : cases) {
        // Segments 5 and 7 are supplemental and sit inside the selected range.
        open(12, {5, 7});
        drag(2, 8);  // segments 3 to 9, the buffer on 9
        ASSERT_EQ(caption("lblStrtSeg")->text(), "3");
        ASSERT_EQ(caption("lblFinSeg")->text(), "9");
        QTest::mouseClick(heading(c.parm), Qt::LeftButton);
        ASSERT_TRUE(buffer->setAllMode());
        ASSERT_FALSE(slider()->isHidden());
        // Clearing the flag first means the later check shows that the slider change set it.
        session.setDataChanged(false);
        const std::vector<SegmentRecord> before = file();

        slider()->setValue(c.sliderValue);

        std::vector<SegmentRecord> expected = before;
        // The core function runs on a copy of the file from before the change, with the same range
        // and the same shown text. The window's result must equal it exactly.
        const MassChangeResult core = DoMassChange(expected, {"3", "9"}, c.parm, c.shown, '.');
        ASSERT_FALSE(core.error);
        const std::vector<SegmentRecord> after = file();
        EXPECT_EQ(after, expected) << c.parm;
        // Segments 5 and 7 are missing from the changed list because Set All skips supplemental
        // records.
        EXPECT_EQ(core.edit.changed, (std::vector<int>{3, 4, 6, 8, 9})) << c.parm;
        for (int special : {5, 7}) EXPECT_EQ(after[special - 1], before[special - 1]) << c.parm;
        EXPECT_NE(after[2], before[2]) << c.parm;
        ExpectLastSegmentMarks(after);
        EXPECT_TRUE(session.dataChanged());
        EXPECT_EQ(field(c.parm)->text().trimmed(), c.shown);
        EXPECT_EQ(buffer->editorBuffer(), after[8]);
        // The grid label for this edit has index 3*16+parm, for example 54 for parameter 6. It
        // must show the same text as the buffer field, with padding ignored.
        EXPECT_EQ(table->findChild<QLabel*>(QStringLiteral("lblGrid(%1)").arg(3 * 16 + c.parm))->text().trimmed(),
                  QString(c.shown).trimmed());
        // The Set All edit is ended and the session closed before the next case reopens it.
        buffer->endParameterEdit();
        session.close();
    }
}

TEST_F(RangeEditorTest, SetAllLeavesABufferSegmentOutsideTheRangeAsStored) {
    open(12);
    // Clicking row 11 loads segment 12 into the buffer. The selection is then set to 3–5 directly,
    // so the buffer's segment lies outside it.
    QTest::mouseClick(table->findChild<QWidget*>("fraGrid2"), Qt::LeftButton, {},
                      QPoint(100 / kTwipsPerPixel, (45 + 270 * 11 + 100) / kTwipsPerPixel));
    ASSERT_EQ(buffer->currentRecord(), 12);
    table->setSelection({3, 5});
    QTest::mouseClick(heading(1), Qt::LeftButton);
    const std::vector<SegmentRecord> before = file();
    slider()->setValue(200);
    const std::vector<SegmentRecord> after = file();
    EXPECT_EQ(after[11], before[11]);
    // Slider 200 in tenths writes 20.0 into segment 4, which is inside the range.
    EXPECT_EQ(after[3].Ch1FreqStart, 20.0f);
    EXPECT_EQ(field(1)->text(), QString::number(before[11].Ch1FreqStart));
    // The change is also reported as out of bounds for the buffer's segment.
    EXPECT_TRUE(reports.contains("HSlider1_Change|3-5 txtSegPram(12) out of bounds."));
    // Leaving the segment stores the buffer; the value still stays out of it.
    table->findChild<QSlider*>("VSlider2")->setValue(1);
    EXPECT_EQ(file()[11], before[11]);
}

TEST_F(RangeEditorTest, SetAllIgnoresEqualsOnTheSlider) {
    open(4);
    drag(0, 3);
    QTest::mouseClick(heading(6), Qt::LeftButton);
    const std::vector<SegmentRecord> before = file();
    const QString shown = field(6)->text();
    // In normal editing, Equals copies a partner field into the selected one. Field 1 is made to
    // differ so that a copy would show; in Set All mode the key must change nothing.
    field(1)->setText("33");  // a partner that differs
    QTest::keyClick(slider(), Qt::Key_Equal);
    EXPECT_EQ(field(6)->text(), shown);
    EXPECT_EQ(file(), before);
}

TEST_F(RangeEditorTest, SetAllHeadingBlinksWithTheTimerUntilTheEditEnds) {
    open(6);
    const std::vector<bool> allOpaque(11, true);
    EXPECT_EQ(headingsOpaque(), allOpaque);
    // With no Set All active, ticks leave every heading opaque.
    editor.tick(200);  // no Set All: nothing blinks
    EXPECT_EQ(headingsOpaque(), allOpaque);

    QTest::mouseClick(heading(7), Qt::LeftButton);
    EXPECT_EQ(editor.blinkingHeading(), 7);
    // Each tick adds 100 ms, and the heading toggles every 200 ms. So it is opaque at 100 ms,
    // transparent at 200 and 300 ms, opaque at 400 and 500 ms, and transparent at 600 ms.
    const bool expected[] = {true, false, false, true, true, false};
    for (bool opaque : expected) {
        editor.tick(100);
        EXPECT_EQ(heading(7)->autoFillBackground(), opaque);
    }
    // Caught transparent, the heading turns opaque when another one takes over.
    ASSERT_FALSE(heading(7)->autoFillBackground());
    // The heading for parameter 7 was left transparent. Switching to heading 11 must restore
    // heading 7 to opaque rather than leave it stuck.
    QTest::mouseClick(heading(11), Qt::LeftButton);
    EXPECT_EQ(editor.blinkingHeading(), 11);
    EXPECT_EQ(headingsOpaque(), allOpaque);
    editor.tick(200);
    EXPECT_FALSE(heading(11)->autoFillBackground());

    // EndParameterEdit by clicking a buffer field.
    QTest::mouseClick(field(2), Qt::LeftButton);
    EXPECT_FALSE(buffer->setAllMode());
    EXPECT_EQ(editor.blinkingHeading(), 0);
    EXPECT_EQ(headingsOpaque(), allOpaque);
    editor.tick(200);
    EXPECT_EQ(headingsOpaque(), allOpaque);
}

TEST_F(RangeEditorTest, RightButtonCopiesACheckBoxKeepingSoftOnFirstAndSoftOffLast) {
    struct Case {
        int box;
        std::uint8_t bit;   // in OptFlagsA
        int keptIn;         // the record that keeps the bit set
    };
    // Boxes 1 and 5 are expected to stay set only in the first record, and boxes 2 and 6 only in
    // the last, even when an unchecked box is copied over the whole range.
    const Case cases[] = {{1, 0x20, 1}, {5, 0x08, 1}, {2, 0x10, 8}, {6, 0x04, 8}};
    for (const Case& c : cases) {
        open(8, {4});
        // Selecting all leaves the buffer on record 1, whose unchecked box is the one copied.
        table->selectAll();
        ASSERT_EQ(buffer->currentRecord(), 1);
        setChecked(c.box, false);
        // Clearing the flag first lets the final check tie it to whether the file actually
        // changed.
        session.setDataChanged(false);
        const std::vector<SegmentRecord> before = file();

        QTest::mousePress(check(c.box), Qt::RightButton);

        std::vector<SegmentRecord> expected = before;
        // This is the same copy done by the core function, with the range 1 to 8 and the box's
        // state false.
        CopyOptionBoxToRange(expected, {"1", "8"}, c.box, false, '.');
        const std::vector<SegmentRecord> after = file();
        EXPECT_EQ(after, expected) << c.box;
        for (int n = 1; n <= 8; ++n) {
            if (n == 4) continue;
            EXPECT_EQ((after[n - 1].OptFlagsA & c.bit) != 0, n == c.keptIn) << c.box << " record " << n;
        }
        // Supplemental record 4 is untouched by the copy.
        EXPECT_EQ(after[3], before[3]);
        ExpectLastSegmentMarks(after);
        EXPECT_EQ(session.dataChanged(), after != before);
        // The buffer shows its record as the copy left it.
        EXPECT_EQ(check(c.box)->isChecked(), c.keptIn == 1) << c.box;
        session.close();
    }
}

TEST_F(RangeEditorTest, RightButtonCopiesACheckedBoxOntoTheRangeOnly) {
    open(8);
    // The drag is upward, from row 4 to row 1. The range is still 2 to 5, and the buffer lands on
    // segment 2, the row where the drag ended.
    drag(4, 1);  // segments 2 to 5, the buffer on 2
    ASSERT_EQ(buffer->currentRecord(), 2);
    setChecked(4, true);  // sound "Active", then "Bin. Beat" on in segment 2
    setChecked(7, true);
    const std::vector<SegmentRecord> before = file();
    QTest::mousePress(check(7), Qt::RightButton);
    std::vector<SegmentRecord> expected = before;
    CopyOptionBoxToRange(expected, {"2", "5"}, 7, true, '.');
    EXPECT_EQ(file(), expected);
    const std::vector<SegmentRecord> after = file();
    // Bit 0x40 must now be set in every segment of the range. The next line checks that segments
    // outside the range are unchanged.
    for (int n = 2; n <= 5; ++n) EXPECT_NE(after[n - 1].OptFlagsA & 0x40, 0) << n;
    for (int n : {1, 6, 7, 8}) EXPECT_EQ(after[n - 1], before[n - 1]) << n;
    ExpectLastSegmentMarks(after);
}

TEST_F(RangeEditorTest, ReversedRangeIsRepairedForASoundTableAndRefusedForACheckBox) {
    struct Case {
        bool soundTable;
        QString log;
        QStringList shown;     // message boxes
        QString finishAfter;   // lblFinSeg afterwards
        std::vector<int> changed;
    };
    const Case cases[] = {
        {true, "<optSndTable-MouseDown>| 'lblStrtSeg' > 'lblFinSeg' ",
         {"<optSndTable-MouseDown> 'lblStrtSeg' > 'lblFinSeg' "}, "5", {5}},
        {false, "chkSegCtrl_MouseDown | 'lblStrtSeg' > 'lblFinSeg'.", {}, "2", {}},
    };
    for (const Case& c : cases) {
        open(8);
        reports.clear();
        boxes.asked.clear();
        // Start 5 and finish 2 are written straight into the captions, giving a reversed range
        // that no drag would produce.
        caption("lblStrtSeg")->setText("5");
        caption("lblFinSeg")->setText("2");
        const std::vector<SegmentRecord> before = file();

        // A sound-table copy repairs the range: the finish becomes 5, only segment 5 changes, and
        // a box is shown. A check-box copy only logs, leaves the finish at 2 and changes nothing.
        if (c.soundTable) QTest::mousePress(soundTable(2), Qt::RightButton);  // "Table3"
        else QTest::mousePress(check(13), Qt::RightButton);

        // On failure, every collected report is printed.
        EXPECT_TRUE(reports.contains(c.log)) << reports.join("\n").toStdString();
        QStringList shown;
        for (const MessageRequest& asked : boxes.asked) {
            EXPECT_EQ(asked.title, "Lumetra Session Editor");
            shown << asked.text();
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(caption("lblFinSeg")->text(), c.finishAfter);
        const std::vector<SegmentRecord> after = file();
        for (int n = 1; n <= 8; ++n) {
            const bool changed = std::find(c.changed.begin(), c.changed.end(), n) != c.changed.end();
            EXPECT_EQ(after[n - 1] != before[n - 1], changed) << n;
        }
        if (c.soundTable) {
            // Table button 2 stores 2 in the two low bits of segment 5.
            EXPECT_EQ(after[4].OptFlagsA & 0x03, 2);
        }
        ExpectLastSegmentMarks(after);
        session.close();
    }
}

TEST_F(RangeEditorTest, RightButtonDoesNothingWhileTheTableIsHidden) {
    open(4);
    table->selectAll();
    // Hiding the table disables range copies, so neither right-button press below may write or
    // mark the session changed.
    table->hide();
    const std::vector<SegmentRecord> before = file();
    QTest::mousePress(soundTable(3), Qt::RightButton);
    QTest::mousePress(check(0), Qt::RightButton);
    EXPECT_EQ(file(), before);
    EXPECT_FALSE(session.dataChanged());
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The session table driven as a user would: clicks, drags and typing on the slider.
#include <QFocusEvent>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include "editor/ui/buffer_link.h"
#include "support/session_table_fixture.h"

namespace lumetra {
namespace {

using testing::kTwipsPerPixel;
using testing::MakePair;
using testing::Segments;
using testing::SessionTableTest;

// Each pass reopens the table at a new height. Only the visible row count changes: 3 rows at 60,
// 11 at 300 and 25 at 2000. The two segments always take the first two rows and the third row is
// past the session.
TEST_F(SessionTableTest, TwoSegmentsFillTwoRowsWhateverTheHeight) {
    for (int height : {60, 300, 2000}) {
        show(Segments(2), height);
        EXPECT_EQ(table.visibleRows(), height == 60 ? 3 : height == 2000 ? 25 : 11) << height;
        EXPECT_EQ(cell(0, 0)->text(), "1") << height;
        EXPECT_EQ(cell(1, 0)->text(), "2") << height;
        // Column 11 holds the segment's time: a leading space, then minutes, seconds and tenths.
        EXPECT_EQ(cell(1, 11)->text(), " 0:20.0") << height;
        // Row 2 lies past the last segment, so its first cell shows the placeholder "_" instead of
        // a number.
        EXPECT_EQ(cell(2, 0)->text(), "_") << height;
    }
}

TEST_F(SessionTableTest, TallerTableShowsMoreRows) {
    show(Segments(40), 200);
    const int fewer = table.visibleRows();
    // Growing the table to 500 high must add rows but stay under the 25 that the tallest table in
    // the previous test reached.
    table.resize(600, 500);
    ASSERT_LT(table.visibleRows(), 25);
    EXPECT_GT(table.visibleRows(), fewer);
    // Segment 1 is at the top, so the last visible row n-1 is numbered n.
    EXPECT_TRUE(cell(table.visibleRows() - 1, 0)->isVisibleTo(&table));
    EXPECT_EQ(cell(table.visibleRows() - 1, 0)->text(), QString::number(table.visibleRows()));
    // A row beyond the view shows nothing: one never in view has no cells yet, one that was
    // in view is hidden again when the table shrinks.
    EXPECT_EQ(cell(table.visibleRows(), 0), nullptr);
    // Shrinking back gives the earlier count. The cell at row `fewer` still exists, because it was
    // created while the table was taller, so it can only be hidden, not null.
    table.resize(600, 200);
    ASSERT_EQ(table.visibleRows(), fewer);
    EXPECT_TRUE(cell(fewer - 1, 0)->isVisibleTo(&table));
    EXPECT_FALSE(cell(fewer, 0)->isVisibleTo(&table));
}

// The digits go to the slider in one pass and to the entry box in the other. Both must route them
// into the same txtVSliderValu2 box.
TEST_F(SessionTableTest, TypedSegmentNumberIsCappedAndSelectedOnEnter) {
    for (const char* box : {"VSlider2", "txtVSliderValu2"}) {
        show(Segments(90));
        QWidget* target = table.findChild<QWidget*>(box);
        auto* entry = table.findChild<QLineEdit*>("txtVSliderValu2");
        // 127 is more than the 90 segments, so the box is expected to hold the highest segment
        // number instead.
        QTest::keyClicks(target, "127");
        EXPECT_EQ(entry->text(), "90") << box;
        EXPECT_FALSE(entry->isHidden()) << box;
        // Enter takes the number, empties and hides the box, and moves the slider. Segment 90 then
        // sits on the bottom visible row.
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
    // Row 2 is the third row from the top, so with the view at segment 1 it is segment 3.
    QTest::mouseClick(grid(), Qt::LeftButton, {}, rowPoint(2));
    EXPECT_EQ(table.currentRecord(), 3);
    EXPECT_EQ(table.selection(), (Selection{3, 3}));
    EXPECT_EQ(text("lblStrtSeg"), "3");
    EXPECT_EQ(text("lblFinSeg"), "3");
    const QPalette palette = QApplication::palette();
    // The current row's cells take the Button colour and other rows keep Base, so columns 5 of
    // rows 2 and 0 tell them apart.
    EXPECT_EQ(cell(2, 5)->palette().color(QPalette::Window), palette.color(QPalette::Button));
    EXPECT_EQ(cell(0, 5)->palette().color(QPalette::Window), palette.color(QPalette::Base));
    auto* marker = table.findChild<QWidget*>("Line4");
    EXPECT_FALSE(marker->isHidden());
    // The marker's height is worked out in twips from the row index and then converted: for row 2
    // that is 45 + 540 - 30 = 555 twips.
    EXPECT_EQ(marker->y(), (45 + 270 * 2 - 30) / kTwipsPerPixel);
}

TEST_F(SessionTableTest, DragAboveTheTopSelectsDownToSegmentOne) {
    show(Segments(90));
    auto* slider = table.findChild<QSlider*>("VSlider2");
    // The view scrolls, so the top row shows a later segment, which the assertion below needs to
    // be above 5.
    slider->setValue(40);  // segment 40 in view, further down the session
    const int top = cell(0, 0)->text().toInt();
    ASSERT_GT(top, 5);
    // Pressing on row 4 anchors the selection at segment top + 4. The drag to y = -2000 then
    // carries the other end past segment 1.
    mouse(QEvent::MouseButtonPress, rowPoint(4), Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(10, -2000), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPoint(10, -2000), Qt::NoButton);
    // The far end is clamped to segment 1 and becomes the current record, and the view scrolls
    // back to the top.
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
        // Zero-based indices 3 and 4 are segments 4 and 5.
        records[3].KindFlags = 0x20;
        records[4].KindFlags = 0x40;
        show(records);
        mouse(QEvent::MouseButtonPress, rowPoint(c.fromRow), Qt::LeftButton);
        mouse(QEvent::MouseMove, rowPoint(c.toRow), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, rowPoint(c.toRow), Qt::NoButton);
        // Rows 1 to 3 are segments 2 to 4, which reach into the pair, so the end grows to 5. Rows
        // 4 to 6 start inside the pair at 5, so the start falls back to 4. A drag upward gives the
        // same span as one downward.
        EXPECT_EQ(table.selection(), c.expected) << c.fromRow << " to " << c.toRow;
    }
}

TEST_F(SessionTableTest, SupplementalRowShowsItsStoredTextAndDashes) {
    std::vector<SegmentRecord> records = Segments(3);
    // The same KindFlags value marks segment 2 as a supplemental command in the cell-click test
    // below.
    records[1].KindFlags = 0x60;
    records[1].setSegTime("AB 1234");
    show(records);
    const SegmentRecord stored = session.record(2);
    // The time column shows the stored text exactly as it is kept in the record, not a formatted
    // time.
    EXPECT_EQ(cell(1, 11)->text(), QString::fromLatin1(stored.segTimeText().c_str()));
    EXPECT_EQ(cell(1, 11)->text(), "AB 1234");
    // Columns 1 to 10 do not apply to a supplemental row, so each one shows a dash.
    for (int column = 1; column <= 10; ++column) EXPECT_EQ(cell(1, column)->text(), "-") << column;
}

// The session's texts are single bytes of the program's 8-bit files: a high byte is one
// character on screen whatever the machine's locale.
TEST_F(SessionTableTest, StoredTextWithAHighByteShowsAsItsOneCharacter) {
    std::vector<SegmentRecord> records = Segments(3);
    records[1].KindFlags = 0x60;
    records[1].setSegTime("Caf\xE9 12");
    show(records);
    // The record keeps the raw byte. Only the display turns it into U+00E9.
    ASSERT_EQ(session.record(2).segTimeText(), "Caf\xE9 12");
    EXPECT_EQ(cell(1, 11)->text(), QStringLiteral(u"Caf\u00E9 12"));
}

TEST_F(SessionTableTest, ChannelTwoFrequenciesAreGreyedWithoutADualOption) {
    std::vector<SegmentRecord> records = Segments(2);
    // Segment 1 has both low bits of OptFlagsB cleared. Segment 2 has bit 0 set in OptFlagsB and
    // in KindFlags.
    records[0].OptFlagsB &= ~3;
    records[1].OptFlagsB |= 1;
    records[1].KindFlags |= 1;
    show(records);
    // Columns 3 and 8 are greyed only on the row without the option. Columns 1 and 6 stay enabled
    // on that same row.
    for (int column : {3, 8}) {
        EXPECT_FALSE(cell(0, column)->isEnabled()) << column;
        EXPECT_TRUE(cell(1, column)->isEnabled()) << column;
    }
    EXPECT_TRUE(cell(0, 1)->isEnabled());
    EXPECT_TRUE(cell(0, 6)->isEnabled());
}

TEST_F(SessionTableTest, TimePanelSplitsTheSessionAtTheSlider) {
    show(Segments(2));
    // Each segment lasts 20 seconds. With the slider on 1, the first label sums through segment 1
    // and the second counts the rest: 20 and 20.
    EXPECT_EQ(text("lblTimeTrack(0)"), "00:00:20");
    EXPECT_EQ(text("lblTimeTrack(1)"), "00:00:20");
    // Moving the slider to segment 2 puts the whole 40 seconds in the first label and leaves 0 in
    // the second.
    table.findChild<QSlider*>("VSlider2")->setValue(2);
    EXPECT_EQ(text("lblTimeTrack(0)"), "00:00:40");
    EXPECT_EQ(text("lblTimeTrack(1)"), "00:00:00");
}

QSlider* Slider(SessionTable& table) {
    // Returns null if no child slider has that name.
    return table.findChild<QSlider*>("VSlider2");
}

// Pairs a keyboard modifier with the step the slider should take in a 60-segment session.
struct SliderStepCase {
    Qt::KeyboardModifiers modifiers;
    int step;  // in a session of 60 segments
};
// 15 and 30 are a quarter and a half of 60. The 22 that Shift gives in 90 segments later fits the
// same quarter, rounded down.
constexpr SliderStepCase kSliderStepCases[] = {
    {Qt::NoModifier, 1}, {Qt::ShiftModifier, 15}, {Qt::ControlModifier, 30}};

TEST_F(SessionTableTest, LeftPressOnTheSliderPagesByTheModifiersStep) {
    for (const SliderStepCase& c : kSliderStepCases) {
        show(Segments(60));
        QSlider* slider = Slider(table);
        // Below the thumb, which stands at the top on segment 1.
        QTest::mouseClick(slider, Qt::LeftButton, c.modifiers,
                          QPoint(slider->width() / 2, slider->height() - 4));
        // The page step is set from the modifiers held at the press, before the slider pages.
        EXPECT_EQ(slider->pageStep(), c.step) << c.modifiers;
        EXPECT_EQ(slider->value(), 1 + c.step) << c.modifiers;
        EXPECT_EQ(table.currentRecord(), 1 + c.step) << c.modifiers;
    }
}

TEST_F(SessionTableTest, ArrowAndPageKeysStepByTheModifiersStep) {
    for (const SliderStepCase& c : kSliderStepCases) {
        // Down and PageDown must move by the same amount, because singleStep and pageStep are both
        // set to the modifier's step.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown}) {
            show(Segments(60));
            QSlider* slider = Slider(table);
            QTest::keyClick(slider, key, c.modifiers);
            EXPECT_EQ(slider->singleStep(), c.step) << c.modifiers << " " << key;
            EXPECT_EQ(slider->pageStep(), c.step) << c.modifiers << " " << key;
            EXPECT_EQ(slider->value(), 1 + c.step) << c.modifiers << " " << key;
        }
    }
    // Left and Right always step by one.
    QSlider* slider = Slider(table);
    // This slider is left from the last pass, where Control had set both steps to 30. The checks
    // below show that a shifted Right puts them back to 1.
    QTest::keyClick(slider, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(slider->singleStep(), 1);
    EXPECT_EQ(slider->pageStep(), 1);
}

TEST_F(SessionTableTest, RightPressJumpsToTheSegmentUnderThePointer) {
    show(Segments(90));
    QSlider* slider = Slider(table);
    // Shift+Down sets both steps to a quarter of 90, rounded down to 22, and moves to segment 23.
    QTest::keyClick(slider, Qt::Key_Down, Qt::ShiftModifier);  // steps of 22
    const int x = slider->width() / 2;
    // A right press jumps straight to the pointer's position instead of paging. Near the bottom
    // that is segment 90, and the steps reset to 1.
    QTest::mouseClick(slider, Qt::RightButton, {}, QPoint(x, slider->height() - 2));
    EXPECT_EQ(slider->value(), 90);
    EXPECT_EQ(table.currentRecord(), 90);
    EXPECT_EQ(slider->singleStep(), 1);
    EXPECT_EQ(slider->pageStep(), 1);
    QTest::mouseClick(slider, Qt::RightButton, {}, QPoint(x, slider->height() / 2));
    // The segment at mid-height depends on the slider's geometry, so only a range is checked.
    EXPECT_GT(slider->value(), 30);
    EXPECT_LT(slider->value(), 60);
    QTest::mouseClick(slider, Qt::RightButton, {}, QPoint(x, 2));
    EXPECT_EQ(slider->value(), 1);
    // The selection is the mouse's business on the table, not the slider's.
    EXPECT_EQ(table.selection(), (Selection{1, 1}));
}

TEST_F(SessionTableTest, LosingTheFocusTakesATypedNumber) {
    struct Case {
        const char* typed;
        bool backspace;
        int value;        // the slider afterwards; it starts on 5
        QString boxText;  // what stays in txtVSliderValu2
        bool boxVisible;
        bool messageShown;
    };
    // Each case gives the typed keys, an optional Backspace, and the slider value, box text, box
    // visibility and message expected after the focus leaves.
    const Case cases[] = {
        {"7", false, 7, "", false, false},
        {"0", false, 5, "0", true, false},  // a lone 0 waits for more digits
        {"3", true, 5, "", true, false},    // nothing left to take
        {"00", false, 1, "", false, true},  // below 1: told, and 1 taken
    };
    for (const Case& c : cases) {
        show(Segments(20));
        // Message boxes recorded by an earlier pass are cleared, so the count below covers this
        // pass alone.
        boxes.asked.clear();
        QSlider* slider = Slider(table);
        slider->setValue(5);
        auto* box = table.findChild<QLineEdit*>("txtVSliderValu2");
        QTest::keyClicks(slider, c.typed);
        if (c.backspace) QTest::keyClick(slider, Qt::Key_Backspace);
        QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
        // The focus-out is delivered directly to the slider, so no other widget has to take the
        // focus.
        QApplication::sendEvent(slider, &focusOut);
        EXPECT_EQ(slider->value(), c.value) << c.typed;
        EXPECT_EQ(table.currentRecord(), c.value) << c.typed;
        EXPECT_EQ(box->text(), c.boxText) << c.typed;
        EXPECT_EQ(!box->isHidden(), c.boxVisible) << c.typed;
        // ASSERT stops this pass before asked[0] is read when no box was shown.
        ASSERT_EQ(boxes.asked.size(), c.messageShown ? 1 : 0) << c.typed;
        if (c.messageShown) {
            EXPECT_EQ(boxes.asked[0].title, "Lumetra Session Editor");
            EXPECT_EQ(boxes.asked[0].text(), "<VSlider2_LostFocus> 'txtVSliderValu2' < 1");
        }
    }
}

// Records each hand-over as a "save N" or "populate N" string, in call order, so the test can
// check both the order and the records.
class RecordingLink : public BufferLink {
public:
    void saveBuffer(int record) override { calls << QStringLiteral("save %1").arg(record); }
    // The record is passed by reference, but this override only logs it and leaves it as it was.
    void populateBuffer(int& record) override {
        calls << QStringLiteral("populate %1").arg(record);
    }
    QStringList calls;
};

TEST_F(SessionTableTest, ChangingTheCurrentRowStoresTheOldSegmentBeforeLoadingTheNew) {
    RecordingLink link;
    table.setBufferLink(&link);
    show(Segments(10));
    // Opening the session through show hands nothing to the link.
    EXPECT_TRUE(link.calls.isEmpty());
    QTest::mouseClick(grid(), Qt::LeftButton, {}, cellPoint(2, 5));
    // Segment 1 is saved before segment 3 is loaded, so the old fields are stored before the
    // buffer is refilled.
    EXPECT_EQ(link.calls, (QStringList{"save 1", "populate 3"}));
    QTest::mouseClick(grid(), Qt::LeftButton, {}, cellPoint(2, 7));
    EXPECT_EQ(link.calls.size(), 2);  // same segment: nothing to hand over
    // A slider move changes the current record just as a click does, and does the same
    // save-then-populate.
    table.findChild<QSlider*>("VSlider2")->setValue(9);
    EXPECT_EQ(link.calls, (QStringList{"save 1", "populate 3", "save 3", "populate 9"}));
}

TEST_F(SessionTableTest, ClickOnACellTellsTheBufferOrOpensTheSpecialEditor) {
    struct Case {
        int row, column;
        // "field N" for a plain cell, or "supplemental N" or "biofeedback N" when a special editor
        // opens.
        QString signal;  // none for a plain selection
        bool bufferEnabled;
    };
    // Segment 2 is a supplemental command, 4 and 5 a biofeedback pair.
    const Case cases[] = {
        {0, 5, "field 5", true}, {6, 0, "field 0", true},        {1, 11, "supplemental 2", false},
        {1, 0, "", false},       {3, 2, "biofeedback 4", false}, {4, 9, "biofeedback 4", false},
    };
    for (const Case& c : cases) {
        std::vector<SegmentRecord> records = Segments(8);
        records[1].KindFlags = 0x60;
        MakePair(records, 4);
        show(records);
        // The trailing underscore keeps the name clear of Qt's signals macro.
        QStringList signals_;
        std::optional<bool> enabled;
        // The context object is destroyed at the end of each pass, which drops these connections
        // before their captured locals go away.
        QObject context;
        QObject::connect(&table, &SessionTable::fieldClicked, &context,
                         [&](int column) { signals_ << QStringLiteral("field %1").arg(column); });
        QObject::connect(
            &table, &SessionTable::supplementalEditorRequested, &context,
            [&](int record) { signals_ << QStringLiteral("supplemental %1").arg(record); });
        QObject::connect(
            &table, &SessionTable::biofeedbackEditorRequested, &context,
            [&](int record) { signals_ << QStringLiteral("biofeedback %1").arg(record); });
        QObject::connect(&table, &SessionTable::bufferEnabled, &context,
                         [&](bool on) { enabled = on; });
        QTest::mouseClick(grid(), Qt::LeftButton, {}, cellPoint(c.row, c.column));
        EXPECT_EQ(signals_, c.signal.isEmpty() ? QStringList{} : QStringList{c.signal})
            << c.row << "," << c.column;
        // Opening a session announced the buffer's state for segment 1; only changes follow.
        EXPECT_EQ(enabled.value_or(true), c.bufferEnabled) << c.row << "," << c.column;
        // Clicking row 4, the second record of the pair, starts the selection at the pair's first
        // segment, 4. Every other row starts it at row + 1.
        EXPECT_EQ(table.selection().start, c.row == 4 ? 4 : c.row + 1) << c.row << "," << c.column;
    }
}

TEST_F(SessionTableTest, DraggingTheThumbPressesTheRowItReaches) {
    show(Segments(90));
    QSlider* slider = Slider(table);
    int updates = 0;
    // Counts the update requests made over the whole drag.
    QObject::connect(&table, &SessionTable::segmentFieldsUpdateRequested, &table, [&] { ++updates; });
    slider->setSliderDown(true);
    slider->setSliderPosition(40);
    // Releasing the thumb at 40 acts like pressing that row: it becomes current, selected and
    // shown in lblStrtSeg.
    slider->setSliderDown(false);
    EXPECT_EQ(table.currentRecord(), 40);
    EXPECT_EQ(table.selection(), (Selection{40, 40}));
    EXPECT_EQ(text("lblStrtSeg"), "40");
    EXPECT_EQ(updates, 1);
}

}  // namespace
}  // namespace lumetra

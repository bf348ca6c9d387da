// SPDX-License-Identifier: GPL-3.0-or-later
// The special-segment editors as the main window hands them out, without the window: which
// editor a command opens, and that opening one keeps what the other changed.
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

#include "devicelink/qt/device_link.h"
#include "editor/ui/segment_buffer.h"
#include "editor/ui/session_table.h"
#include "editor/ui/structure_editor.h"
#include "session/core/biofeedback_block.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "session/core/session_document.h"
#include "session/core/supplemental_block.h"
#include "special/core/special_defaults.h"
#include "special/ui/special_segment_editors.h"
#include "support/editor_parts.h"
#include "support/fake_serial_port.h"
#include "support/scripted_message_boxes.h"
#include "support/session_table_fixture.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

using testing::Segments;

// Segment 1 regular, 2 supplemental, 3 and 4 a biofeedback pair, 5 regular.
std::vector<SegmentRecord> MixedSession() {
    // Segments(5) gives five regular records. Indices 1, 2 and 3 are then replaced, so index 0
    // (segment 1) and index 4 (segment 5) stay regular.
    std::vector<SegmentRecord> records = Segments(5);
    SupplementalSettings supplemental;
    supplemental[SupplementalParameter::Volume] = 150;
    // A volume of 150 is set here so that the second test can see it changed to 100. The segment
    // number 2 matches this record's position at index 1.
    records[1] = SupplementalRecord(supplemental, 2);
    BiofeedbackSettings biofeedback;
    biofeedback[BiofeedbackFunction::Pitch] = {4, 200, 400};
    // BiofeedbackRecords returns two records. std::tie assigns them to indices 2 and 3, making
    // segments 3 and 4 one pair.
    std::tie(records[2], records[3]) = BiofeedbackRecords(biofeedback, 3);
    // Runs on the finished list, after every replacement.
    RecodeSession(records);
    return records;
}

class SpecialSegmentEditorsTest : public ::testing::Test, protected testing::EditorParts {
protected:
    SpecialSegmentEditorsTest() {
        // The column must be shown, because Qt reports a child as visible only when all of its
        // ancestors are visible too, and shown() depends on that.
        column.resize(700, 900);
        column.show();
    }

    void open(const std::vector<SegmentRecord>& records) {
        WriteSession(home / "Relax.LM2", records);
        session.open(home / "Relax.LM2");
        // The buffer and the table both get the session here, before any case marks a record or
        // opens an editor.
        buffer.setSession(&session, '.');
        table.showSession(RecordsOf(session), "Relax.LM2", '.');
    }
    // Passes `record` as the current record and also as both ends of the range.
    void mark(int record) { table.reloadSession(RecordsOf(session), record, {record, record}); }
    // False when no child has that name, as well as when the panel is hidden.
    bool shown(const char* name) {
        auto* panel = column.findChild<QWidget*>(name);
        return panel && panel->isVisible();
    }
    template <typename T>
    T* find(const QString& name) { return column.findChild<T*>(name); }

    FakeSerialPort* port = new FakeSerialPort;
    DeviceLink link{port, [] { return QStringLiteral("fake0"); }};
    SpecialSegmentDefaults defaults = BuiltInSpecialDefaults('.');
    QWidget column;
    // Declared last because members are built in declaration order. The port, link, defaults and
    // column, and the EditorParts base, must already exist when the editors take them.
    SpecialSegmentEditors editors{session, table, structure, link, boxes, defaults, [] { return '.'; }, &column};
};

TEST_F(SpecialSegmentEditorsTest, EditMarkedOpensTheEditorOfTheMarkedRecordsKind) {
    struct Case {
        int marked;  // 0: no session open
        const char* editor;
        const char* button;
        const char* caption;
    };
    // Case 0 runs first, before any session is opened. Each later case marks one record of the
    // same session.
    const Case cases[] = {
        {0, "fraXtraCmnds", "cmdSpclValus(0)", "Insert into Session Table"},
        {1, "fraXtraCmnds", "cmdSpclValus(0)", "Insert into Session Table"},
        {2, "fraXtraCmnds", "cmdSpclValus(0)", "Update Session Table"},
        {3, "fraKVctrl", "cmdInsertInSes", "Update Session Table"},
        {4, "fraKVctrl", "cmdInsertInSes", "Update Session Table"},
        {5, "fraXtraCmnds", "cmdSpclValus(0)", "Insert into Session Table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        if (c.marked > 0) {
            // The session is opened only by the first marked case; later cases reuse it.
            if (!session.isOpen()) open(MixedSession());
            mark(c.marked);
        }
        editors.editMarked();
        EXPECT_TRUE(shown(c.editor));
        // Picks the name of whichever editor is not expected, so exactly one of the two is
        // visible.
        EXPECT_FALSE(shown(c.editor == std::string("fraKVctrl") ? "fraXtraCmnds" : "fraKVctrl"));
        // The caption reads "Update" only when the marked record is already of the editor's kind.
        // With no session, or on a regular record, it reads "Insert".
        EXPECT_EQ(find<QPushButton>(c.button)->text(), c.caption);
    }
}

TEST_F(SpecialSegmentEditorsTest, OpeningTheOtherEditorKeepsTheOpenEditorsChange) {
    open(MixedSession());
    editors.openSupplemental(2);
    // Label 3 is Volume, the parameter MixedSession set to 150.
    QTest::mouseClick(find<QLabel>("lblSpclValu(3)"), Qt::LeftButton);
    find<QSlider>("sldrSpclValu")->setValue(100);
    // Opening the biofeedback editor must first write the supplemental editor's pending change to
    // the file. Otherwise record index 1 would still hold 150.
    editors.openBiofeedback(3);
    EXPECT_FALSE(shown("fraXtraCmnds"));
    EXPECT_TRUE(shown("fraKVctrl"));
    const auto loaded = LoadSupplemental(ReadSession(home / "Relax.LM2")[1]);
    ASSERT_TRUE(loaded);
    EXPECT_EQ((*loaded)[SupplementalParameter::Volume], 100);
    EXPECT_TRUE(session.dataChanged());
}

}  // namespace
}  // namespace lumetra

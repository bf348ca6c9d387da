// SPDX-License-Identifier: GPL-3.0-or-later
// The segment buffer follows the current segment, however it was chosen: regular segments
// are edited in it, special ones leave it disabled and empty.
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "support/editor_window_fixture.h"

namespace lumetra {
namespace {

class CurrentSegmentWindowTest : public test::EditorWindowTest {
protected:
    static SegmentRecord Regular(std::int16_t pitch) {
        SegmentRecord r = DefaultSegment('.');
        r.PitchStart = pitch;
        return r;
    }
    static SegmentRecord Special(std::uint8_t kind, const char* label) {
        SegmentRecord r = DefaultSegment('.');
        r.KindFlags = kind;
        r.setSegTime(label);
        return r;
    }
    void write(const QString& name, std::vector<SegmentRecord> records) {
        RecodeSession(records);
        WriteSession(file(name), records);
    }
    QLineEdit* field(int i) { return find<QLineEdit>(QStringLiteral("txtSegPram(%1)").arg(i)); }
    QSlider* tableSlider() { return find<QSlider>("VSlider2"); }
    // The buffer as a user sees it: the segment number box and whether a field takes typing.
    void expectBuffer(bool regular, int record) {
        EXPECT_EQ(tableSlider()->value(), record);
        EXPECT_EQ(field(1)->isEnabled(), regular);
        EXPECT_EQ(field(11)->isEnabled(), regular);
        EXPECT_EQ(field(0)->text(), regular ? QString::number(record) : QStringLiteral("x"));
        if (!regular) {
            for (int f = 1; f <= 11; ++f) EXPECT_EQ(field(f)->text(), "") << f;
        }
    }
};

TEST_F(CurrentSegmentWindowTest, KeyboardMovesSetTheBufferAsARowClickDoes) {
    write("Mixed.LM2", {Regular(100), Special(0x60, "SpclSeg"), Regular(300),
                        Special(0x20, "BF Seg1"), Special(0x40, "BF Seg2")});
    openFile("Mixed.LM2");
    ASSERT_TRUE(window->session().isOpen());
    clickRow(0);
    tableSlider()->setFocus();
    const struct {
        const char* keys;  // digits typed into the segment number box, then Enter
        Qt::Key key;       // or an arrow key on the table slider
        int record;
        bool regular;
    } moves[] = {
        {"2", {}, 2, false},
        {"3", {}, 3, true},
        {nullptr, Qt::Key_Down, 4, false},
        {nullptr, Qt::Key_Down, 5, false},
        {nullptr, Qt::Key_Up, 4, false},
        {nullptr, Qt::Key_Up, 3, true},
        {nullptr, Qt::Key_Up, 2, false},
        {nullptr, Qt::Key_Up, 1, true},
        {"5", {}, 5, false},
        {"1", {}, 1, true},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.record);
        if (move.keys) {
            QTest::keyClicks(tableSlider(), move.keys);
            QTest::keyClick(tableSlider(), Qt::Key_Return);
        } else {
            QTest::keyClick(tableSlider(), move.key);
        }
        expectBuffer(move.regular, move.record);
    }
    // Back on a regular segment its values are shown and typing reaches its record.
    EXPECT_EQ(field(5)->text(), "100");
    typeField(5, "250");
    EXPECT_EQ(ReadSession(file("Mixed.LM2"))[0].PitchStart, 250);
}

TEST_F(CurrentSegmentWindowTest, OpeningASessionThatStartsSpecialShowsNothingOfTheLastOne) {
    write("First.LM2", {Regular(300), Regular(400)});
    write("Second.LM2", {Special(0x60, "SpclSeg"), Regular(500)});
    openFile("First.LM2");
    ASSERT_TRUE(window->session().isOpen());
    EXPECT_EQ(field(5)->text(), "300");
    action("mnuCloseFile")->trigger();
    openFile("Second.LM2");
    ASSERT_EQ(window->session().path().filename(), "Second.LM2");
    expectBuffer(false, 1);
    tableSlider()->setFocus();
    QTest::keyClick(tableSlider(), Qt::Key_Down);
    expectBuffer(true, 2);
    EXPECT_EQ(field(5)->text(), "500");
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The special-segment editors from the main window: menus, row clicks and insertion.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>
#include <sstream>

#include "session/core/record_file.h"
#include "session/core/supplemental_block.h"
#include "support/editor_window_fixture.h"
#include "tool_commands.h"

namespace lumetra {
namespace {

using SpecialWindowTest = test::EditorWindowTest;

TEST_F(SpecialWindowTest, SpecialSegmentsAreInsertedAndReopenedFromTheirRows) {
    window->resize(window->width(), 1000);  // room for every row of the session
    newSession("3");
    clickRow(1);
    action("mnuSendSupCmnds")->trigger();
    ASSERT_TRUE(find<QWidget>("fraXtraCmnds")->isVisible());
    auto* insertSupplemental = find<QPushButton>("cmdSpclValus(0)");
    EXPECT_EQ(insertSupplemental->text(), "Insert into Session Table");
    insertSupplemental->click();
    std::vector<SegmentRecord> now = ReadSession(homeFile("New.LM2"));
    ASSERT_EQ(now.size(), 4u);
    EXPECT_EQ(now[1].kind(), SegmentKind::Supplemental);

    clickRow(3);
    action("mnuEditBFseg")->trigger();
    ASSERT_TRUE(find<QWidget>("fraKVctrl")->isVisible());
    find<QPushButton>("cmdInsertInSes")->click();
    now = ReadSession(homeFile("New.LM2"));
    ASSERT_EQ(now.size(), 6u);
    int supplementalRow = -1, pairRow = -1;
    for (int i = 0; i < 6; ++i) {
        if (now[i].kind() == SegmentKind::Supplemental) supplementalRow = i;
        if (now[i].kind() == SegmentKind::Biofeedback1) pairRow = i;
    }
    ASSERT_GE(supplementalRow, 0);
    ASSERT_GE(pairRow, 0);
    EXPECT_EQ(now[pairRow + 1].kind(), SegmentKind::Biofeedback2);

    // A click on a special row's data cell opens its own editor, set to update it.
    auto cell = [&](int row) { return find<QWidget>(QStringLiteral("lblGrid(%1)").arg(row * 16 + 1)); };
    QTest::mouseClick(cell(supplementalRow), Qt::LeftButton);
    ASSERT_TRUE(find<QWidget>("fraXtraCmnds")->isVisible());
    EXPECT_EQ(find<QPushButton>("cmdSpclValus(0)")->text(), "Update Session Table");
    QTest::mouseClick(cell(pairRow + 1), Qt::LeftButton);  // the pair's second record
    EXPECT_TRUE(find<QWidget>("fraKVctrl")->isVisible());
    EXPECT_FALSE(find<QWidget>("fraXtraCmnds")->isVisible());
}

TEST_F(SpecialWindowTest, EditAuxSegmentEditsTheMarkedSpecialRowAndAnotherRowKeepsTheEdit) {
    window->resize(window->width(), 1000);
    newSession("3");
    clickRow(1);
    action("mnuSendSupCmnds")->trigger();
    find<QPushButton>("cmdSpclValus(0)")->click();  // a supplemental segment as record 2
    ASSERT_EQ(ReadSession(homeFile("New.LM2"))[1].kind(), SegmentKind::Supplemental);

    clickRow(1);
    QTest::mouseClick(tool(8), Qt::LeftButton);  // "Edit Aux Segment"
    ASSERT_TRUE(find<QWidget>("fraXtraCmnds")->isVisible());
    EXPECT_EQ(find<QPushButton>("cmdSpclValus(0)")->text(), "Update Session Table");
    QTest::mouseClick(find<QWidget>("lblSpclValu(3)"), Qt::LeftButton);
    find<QSlider>("sldrSpclValu")->setValue(100);
    clickRow(3);  // leaving the editor by selecting another segment applies the edit
    EXPECT_FALSE(find<QWidget>("fraXtraCmnds")->isVisible());
    const auto loaded = LoadSupplemental(ReadSession(homeFile("New.LM2"))[1]);
    ASSERT_TRUE(loaded);
    EXPECT_EQ((*loaded)[SupplementalParameter::Volume], 100);

    // With a regular segment marked the tool opens the supplemental editor for insertion.
    QTest::mouseClick(tool(8), Qt::LeftButton);
    EXPECT_TRUE(find<QWidget>("fraXtraCmnds")->isVisible());
    EXPECT_EQ(find<QPushButton>("cmdSpclValus(0)")->text(), "Insert into Session Table");
}

TEST_F(SpecialWindowTest, AnOpenEditorKeepsItsEditInItsOwnSessionWhenAnotherOpens) {
    window->resize(window->width(), 1000);
    std::ostringstream out, err;
    const std::string other = dir.filePath("Other.LM2").toStdString();
    ASSERT_EQ(RunTool({"new", "5", other}, out, err), 0);
    const std::vector<SegmentRecord> otherBefore = ReadSession(other);
    newSession("3");
    clickRow(1);
    action("mnuSendSupCmnds")->trigger();
    find<QPushButton>("cmdSpclValus(0)")->click();  // a supplemental segment as record 2
    QTest::mouseClick(find<QWidget>("lblGrid(17)"), Qt::LeftButton);  // its row opens its editor
    ASSERT_TRUE(find<QWidget>("fraXtraCmnds")->isVisible());
    QTest::mouseClick(find<QWidget>("lblSpclValu(3)"), Qt::LeftButton);
    find<QSlider>("sldrSpclValu")->setValue(100);

    boxes.answers = {MessageAnswer::No};  // the unnamed session is not kept
    ASSERT_TRUE(window->openSession(QString::fromStdString(other)));
    EXPECT_FALSE(find<QWidget>("fraXtraCmnds")->isVisible());
    clickRow(2);
    clickRow(0);
    const std::vector<SegmentRecord> otherAfter = ReadSession(other);
    ASSERT_EQ(otherAfter.size(), otherBefore.size());
    for (const SegmentRecord& r : otherAfter) EXPECT_TRUE(r.isRegular());
}

TEST_F(SpecialWindowTest, DefaultsKeptInAnEditorAreOfferedAgainAfterTheNextStart) {
    newSession("3");
    clickRow(1);
    action("mnuSendSupCmnds")->trigger();
    QTest::mouseClick(find<QWidget>("lblSpclValu(3)"), Qt::LeftButton);
    find<QSlider>("sldrSpclValu")->setValue(120);
    find<QPushButton>("cmdSpclValus(0)")->click();  // inserted: its values become the defaults
    boxes.answers = {MessageAnswer::No};           // the unnamed session is not kept
    window->close();
    window.reset();

    MainWindow again(HomeFolder(dir.filePath("home")), boxes);
    ASSERT_TRUE(again.load());
    again.show();
    EXPECT_EQ(again.config().special.supplemental[3].caption, "120");
    again.findChild<QAction*>("mnuSendSupCmnds")->trigger();
    EXPECT_EQ(again.findChild<QLabel*>("lblSpclValu(3)")->text(), "120");
    again.close();
}

}  // namespace
}  // namespace lumetra

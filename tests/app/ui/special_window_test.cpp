// The special-segment editors from the main window: menus, row clicks and insertion.
#include <QPushButton>
#include <gtest/gtest.h>

#include "session/core/record_file.h"
#include "support/editor_window_fixture.h"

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

}  // namespace
}  // namespace lumetra

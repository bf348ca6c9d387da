// SPDX-License-Identifier: GPL-3.0-or-later
// The session check's controller over a session and its table, without the main window: a
// fix is written once, reported with its segments and checked anew; a fix chosen once the
// session has closed writes nothing.
#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTreeWidget>

#include "check/core/session_check.h"
#include "check/ui/check_window.h"
#include "check/ui/session_check_controller.h"
#include "common/qt/fs_path.h"
#include "common/qt/home_folder.h"
#include "session/core/segment_coding.h"
#include "support/session_table_fixture.h"

namespace lumetra {
namespace {

class SessionCheckControllerTest : public testing::SessionTableTest {
protected:
    SessionCheckControllerTest() {
        std::vector<SegmentRecord> records = testing::Segments(3);
        records[1].setSegTime("7:33.3");  // plays as 7:28.0
        RecodeSession(records);
        show(records);
        check.showWindow({});
    }
    // The finding the window offers a fix for.
    Finding timeCut() {
        for (const Finding& finding : CheckSession(session.records(), CheckThresholds{}, '.'))
            if (finding.hasFix()) return finding;
        ADD_FAILURE() << "no finding with a fix";
        return {};
    }
    int rows() { return check.window()->findChild<QTreeWidget*>()->topLevelItemCount(); }

    HomeFolder homeFolder{FromFsPath(home.path())};
    QWidget window;
    int stores = 0;  // how often the segment being edited was handed in
    SessionCheckController check{homeFolder,         session, table, boxes, [this] { ++stores; },
                                 [] { return '.'; }, &window};
};

TEST_F(SessionCheckControllerTest, AFixIsWrittenReportedWithItsSegmentsAndCheckedAnew) {
    const Finding finding = timeCut();
    ASSERT_EQ(finding.first, 2);
    const int before = rows();
    const int storedBefore = stores;
    QSignalSpy applied(&check, &SessionCheckController::fixApplied);
    emit check.window()->fixChosen(finding);
    ASSERT_EQ(applied.count(), 1);
    EXPECT_EQ(applied[0][0].toInt(), 2);
    EXPECT_EQ(applied[0][1].toInt(), finding.last);
    EXPECT_EQ(stores, storedBefore + 1);
    EXPECT_EQ(QString::fromStdString(session.record(2).segTimeText()).trimmed(), "7:28.0");
    EXPECT_EQ(rows(), before - 1);
}

TEST_F(SessionCheckControllerTest, AFixChosenAfterTheSessionClosedWritesNothing) {
    const Finding finding = timeCut();
    session.close();
    QSignalSpy applied(&check, &SessionCheckController::fixApplied);
    emit check.window()->fixChosen(finding);
    EXPECT_EQ(applied.count(), 0);
    EXPECT_TRUE(boxes.asked.isEmpty());
}

TEST_F(SessionCheckControllerTest, AClickOnAFindingSelectsItsSegmentsWhileASessionIsOpen) {
    emit check.window()->segmentsChosen(2, 3);
    EXPECT_EQ(table.currentRecord(), 2);
    EXPECT_EQ(table.selection().finish, 3);
    session.close();
    emit check.window()->segmentsChosen(1, 1);
    EXPECT_EQ(table.currentRecord(), 2);
}

}  // namespace
}  // namespace lumetra

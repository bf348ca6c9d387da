// SPDX-License-Identifier: GPL-3.0-or-later
// The line under the table that says what a command did: it lasts until the next command,
// whether that comes from the menu, its key or a tool label.
#include <QLabel>
#include <QTest>

#include "support/editor_window_fixture.h"

namespace lumetra::test {
namespace {

class StatusLineWindowTest : public EditorWindowTest {
protected:
    QLabel* status() { return find<QLabel>("lblStatus"); }
    void expectCleared(const char* after) {
        EXPECT_TRUE(status()->text().isEmpty()) << after << ": " << status()->text().toStdString();
        EXPECT_TRUE(status()->isHidden()) << after;
    }
};

TEST_F(StatusLineWindowTest, TheNextCommandTakesTheLastReportAway) {
    QAction* logFile = action("mnuStartLogfile");
    logFile->trigger();
    ASSERT_TRUE(status()->text().startsWith("Log file started: "))
        << status()->text().toStdString();
    EXPECT_FALSE(status()->isHidden());
    QTest::mouseClick(tool(9), Qt::LeftButton);  // New File
    expectCleared("New File");

    // A command that reports leaves its own report, in place of the one before.
    logFile->trigger();
    ASSERT_TRUE(status()->text().startsWith("Log file closed: ")) << status()->text().toStdString();
    action("mnuSegRepeatDelay")->trigger();
    expectCleared("mnuSegRepeatDelay");
}

}  // namespace
}  // namespace lumetra::test

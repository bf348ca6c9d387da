// SPDX-License-Identifier: GPL-3.0-or-later
// Random segments without the window: what a randomising changes, in how many steps of the
// history, and what an unreadable preferences file does.
#include <QLineEdit>
#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>

#include "app/ui/random_segment_commands.h"
#include "common/qt/home_folder.h"
#include "editor/core/random_prefs.h"
#include "editor/ui/segment_buffer.h"
#include "editor/ui/session_table.h"
#include "session/core/record_file.h"
#include "session/core/session_document.h"
#include "support/scripted_message_boxes.h"
#include "support/session_table_fixture.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

using testing::Segments;

// Each test starts from a session file of five segments written into a temporary home, opened in
// the session document, shown in the table and loaded into the buffer, so randomising has real
// rows and a real file to change.
class RandomSegmentCommandsTest : public ::testing::Test {
protected:
    RandomSegmentCommandsTest() {
        // Each report is kept as caption and message joined by "|", so a test can check the
        // caption by prefix, as the preferences test does with "Form_Load|".
        QObject::connect(&random, &RandomSegmentCommands::reported,
                         [this](const QString& c, const QString& m) { reports << c + "|" + m; });
        WriteSession(home / "Relax.LM2", Segments(5));
        session.open(home / "Relax.LM2");
        // The first listener ignores the kind of change; the second counts history steps, which
        // the first test expects to rise by exactly one.
        session.setChangeListener([](SessionChange) {}, [this] { ++steps; });
        buffer.setSession(&session, '.');
        table.showSession(RecordsOf(session), "Relax.LM2", '.');
        // The current row and selected rows given here decide which segments randomising touches;
        // the first test expects the first and last segments to stay as they were.
        table.reloadSession(RecordsOf(session), 2, {2, 4});
    }

    testing::TempFolder home;
    test::ScriptedMessageBoxes boxes;
    SessionDocument session{home / "Backup.bak"};
    SessionTable table{boxes};
    SegmentBuffer buffer;
    QWidget window;
    // The commands share the fixture's session, table, buffer and scripted boxes; the separator
    // callback returns '.', the same separator given to the buffer and table.
    RandomSegmentCommands random{session, table, buffer, boxes,
                                 HomeFolder(QString::fromStdString(home.path().string())),
                                 [] { return '.'; }, &window};
    QStringList reports;
    int steps = 0;
};

// The edit left in the buffer goes into the session with the random values, as one step.
TEST_F(RandomSegmentCommandsTest, OnlyTheSelectedSegmentsChangeInOneStepOfTheHistory) {
    // Read from the file rather than memory, so the test shows the random values were saved; the
    // later comparison with session.records() ties the file to the document.
    const std::vector<SegmentRecord> before = ReadSession(home / "Relax.LM2");
    int current = 2;
    buffer.populateBuffer(current);
    // An unsaved edit in the buffer's first parameter field; randomising must carry it into the
    // session together with the random values.
    buffer.findChild<QLineEdit*>("txtSegPram(1)")->setText("9");
    random.randomizeSelection();
    const std::vector<SegmentRecord> after = ReadSession(home / "Relax.LM2");
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.front(), before.front());
    EXPECT_EQ(after.back(), before.back());
    EXPECT_NE(after[1], before[1]);
    EXPECT_EQ(after, session.records());
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(RandomSegmentCommandsTest, AnUnreadablePreferencesFileIsReportedOnceAndTheDefaultsServe) {
    // A directory under the preferences file's name cannot be read as a file, so loading the
    // preferences fails.
    std::filesystem::create_directory(home / kRandomPrefsFileName);
    const std::vector<SegmentRecord> before = session.records();
    random.randomizeSelection();
    // The second call checks that the failure is reported only once, not once per randomising.
    random.randomizeSelection();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith("Form_Load|")) << reports[0].toStdString();
    // The segment still changed, so randomising went on with default preferences after the
    // failure.
    EXPECT_NE(session.records()[2], before[2]);
}

}  // namespace
}  // namespace lumetra

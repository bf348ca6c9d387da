// SPDX-License-Identifier: GPL-3.0-or-later
// The session's life through the main window: its menus, tool labels and panels.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include "app/ui/main_window.h"
#include "app/ui/tool_label.h"
#include "common/qt/fs_path.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "session/ui/session_commands.h"
#include "support/editor_window_fixture.h"
#include "support/file_manager_answer.h"
#include "support/scripted_message_boxes.h"

namespace lumetra {
namespace {

using SessionWindowTest = test::EditorWindowTest;

// With no session open only New File and tool 1 are usable while Save, Save As, Close File and
// Select All stay off; once newSession("3") makes an unnamed session, those four turn on, the
// open/new frame hides, the grid and buffer show and the title label reads New.LM2.
TEST_F(SessionWindowTest, CommandsFollowWhetherASessionIsOpen) {
    for (const char* name : {"mnuSaveFile", "mnuSaveAs", "mnuCloseFile", "mnuSlctAll"})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    EXPECT_TRUE(action("mnuNewFile")->isEnabled());
    EXPECT_TRUE(tool(1)->isEnabled());
    EXPECT_FALSE(tool(2)->isEnabled());
    EXPECT_EQ(find<ToolLabel>("lblFakeToolBar(9)")->text(), "New File");

    newSession("3");
    EXPECT_FALSE(find<QWidget>("fraOpenNew")->isVisible());
    for (const char* name : {"mnuSaveFile", "mnuSaveAs", "mnuCloseFile", "mnuSlctAll"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    EXPECT_TRUE(action("mnuOpenFile")->isEnabled());  // it asks about the open session first
    EXPECT_TRUE(tool(1)->isEnabled());
    EXPECT_TRUE(tool(0)->isEnabled());
    EXPECT_TRUE(find<QWidget>("fraGrid2")->isVisible());
    EXPECT_TRUE(find<QWidget>("fraBuffer")->isVisible());
    EXPECT_EQ(find<QLabel>("lblTest")->text(), "New.LM2");
}

// New shows its frame with a count of 2 filled in; a count of 1601 gets one "Create New Session"
// box and no session, while 1600 is taken.
TEST_F(SessionWindowTest, NewAsksForTheCountAndRefusesBadOnes) {
    action("mnuNewFile")->trigger();
    EXPECT_TRUE(find<QWidget>("fraOpenNew")->isVisible());
    EXPECT_EQ(find<QLineEdit>("txtNumNewSegs")->text(), "2");
    newSession("1601");
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_EQ(boxes.asked[0].title, "Create New Session");
    EXPECT_FALSE(window->session().isOpen());

    newSession("1600");
    // The session file lands in the home folder at 45 bytes a record: 1600 × 45 = 72000.
    EXPECT_EQ(std::filesystem::file_size(homeFile("New.LM2")), 72000u);
    EXPECT_EQ(window->session().totalRecords(), 1600);
}

// The edit is checked twice over: the stored record must hold the typed pitch, and recoding a copy
// with RecodeSession must change nothing, so every derived field was already written by the
// window.
TEST_F(SessionWindowTest, AnEditReachesTheFileAsTheCoreCodesIt) {
    newSession("4");
    QTest::mouseClick(find<QWidget>("lblGrid(32)"), Qt::LeftButton);  // row 3, segment 3
    typeField(5, "300");
    QTest::mouseClick(find<QWidget>("lblGrid(16)"), Qt::LeftButton);  // leaving segment 3 stores it
    std::vector<SegmentRecord> inFile = ReadSession(homeFile("New.LM2"));
    EXPECT_EQ(inFile[2].PitchStart, 300);
    std::vector<SegmentRecord> recoded = inFile;
    RecodeSession(recoded);
    EXPECT_EQ(inFile, recoded);  // what lumetra-tool would derive is what the file holds
    // Of the four records only the last, n == 3, carries bit 0x80 of OptFlagsA.
    for (int n = 0; n < 4; ++n) EXPECT_EQ((inFile[n].OptFlagsA & 0x80) != 0, n == 3) << n;
    EXPECT_TRUE(window->session().dataChanged());
}

// Exit with an edited unnamed session asks "Close File" with Yes and No; Yes leads to a name, here
// Kept, so the session is written to Kept.LM2 in the test folder and New.LM2 leaves the home
// folder.
TEST_F(SessionWindowTest, ExitWithUnsavedChangesInTheUnnamedSession) {
    newSession("2");
    typeField(5, "200");
    boxes.answers = {MessageAnswer::Yes};
    // The answer for the file manager is set up before close, because the name is asked for while
    // close runs.
    test::AnswerFileManager("Kept");
    window->close();
    ASSERT_FALSE(boxes.asked.isEmpty());
    EXPECT_EQ(boxes.asked[0].title, "Close File");
    EXPECT_EQ(boxes.asked[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(ReadSession(ToFsPath(dir.filePath("Kept.LM2")))[0].PitchStart, 200);
    EXPECT_FALSE(std::filesystem::exists(homeFile("New.LM2")));
}

// Cancels every "Save session file as ..." window as soon as it shows, however deep in other
// windows it opens, for as long as it lives.
class SaveAsCanceller {
public:
    // A zero-interval timer fires on each pass of whichever event loop is running, nested modal
    // loops included, so the save-as window is found and cancelled wherever it opens; matching on
    // the title leaves other file manager windows alone.
    SaveAsCanceller() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* fm = qobject_cast<FileManager*>(w);
                if (!fm || !fm->isVisible() || fm->windowTitle() != "Save session file as ...") continue;
                // The count lets each path check that exactly one save-as window was offered and
                // cancelled.
                ++cancelled;
                fm->findChild<QPushButton*>("cmdCancel")->click();
            }
        });
        timer_.start(0);
    }
    int cancelled = 0;

private:
    QTimer timer_;
};

// Every way of leaving the unnamed session asks to save it; Yes and then cancelling the name
// keeps the editor with the session as it was.
TEST_F(SessionWindowTest, CancellingTheNameOfTheUnnamedSessionKeepsIt) {
    // Other.LM2 gives the Open File path a real file to open in place of the session.
    WriteSession(ToFsPath(dir.filePath("Other.LM2")), std::vector<SegmentRecord>(2, DefaultSegment('.')));
    const struct {
        const char* path;
        std::function<void()> leave;
    } paths[] = {
        {"Exit", [this] { action("mnuExit")->trigger(); }},
        {"close button", [this] { window->close(); }},
        {"Close File", [this] { action("mnuCloseFile")->trigger(); }},
        // Open and New are only offered with no session open; whatever opens or creates a
        // session while one is open asks all the same.
        {"Open File", [this] { window->openSession(dir.filePath("Other.LM2")); }},
        {"New File", [this] { window->commands().newSession("5"); }},
    };
    // Each path starts from a fresh three-record unnamed session edited to 321 in field 5, then
    // leaves with Yes and a cancelled name; the session, its edit and the window must all remain.
    for (const auto& path : paths) {
        SCOPED_TRACE(path.path);
        newSession("3");
        typeField(5, "321");
        boxes.asked.clear();
        boxes.answers = {MessageAnswer::Yes};
        SaveAsCanceller canceller;
        path.leave();
        ASSERT_FALSE(boxes.asked.isEmpty());
        EXPECT_EQ(boxes.asked[0].lines, QStringList{"Save changes to current file?"});
        EXPECT_EQ(canceller.cancelled, 1);
        EXPECT_TRUE(window->isVisible());
        ASSERT_TRUE(window->session().isOpen());
        EXPECT_TRUE(window->session().isUnnamed());
        EXPECT_EQ(window->session().totalRecords(), 3);
        EXPECT_TRUE(window->session().dataChanged());
        // Edits go into New.LM2 as they are made, so the file already holds 321 although it was
        // never saved under a name.
        ASSERT_TRUE(std::filesystem::exists(homeFile("New.LM2")));
        EXPECT_EQ(ReadSession(homeFile("New.LM2"))[0].PitchStart, 321);
        EXPECT_EQ(find<QLineEdit>("txtSegPram(5)")->text(), "321");
        // Leave it for the next path without a question.
        boxes.answers = {MessageAnswer::No};
        action("mnuCloseFile")->trigger();
        // Stopping here keeps the next path's newSession from starting while a session is still
        // open.
        ASSERT_FALSE(window->session().isOpen());
    }
}

// For a named session, No at exit puts the file back byte for byte as it was when opened, although
// field 5 was changed to 400.
TEST_F(SessionWindowTest, ExitWithNoForAnEditedNamedSessionRestoresIt) {
    WriteSession(ToFsPath(dir.filePath("Relax.LM2")), std::vector<SegmentRecord>(2, DefaultSegment('.')));
    const std::string before = ReadWholeFile(ToFsPath(dir.filePath("Relax.LM2")), 1 << 20);
    test::AnswerFileManager("Relax.LM2");
    // A space key on the focused tool label triggers it as a click does.
    tool(1)->setFocus();
    QTest::keyClick(tool(1), Qt::Key_Space);  // the "Open File" tool label
    ASSERT_TRUE(window->session().isOpen());
    typeField(5, "400");
    boxes.answers = {MessageAnswer::No};
    window->close();
    EXPECT_EQ(ReadWholeFile(ToFsPath(dir.filePath("Relax.LM2")), 1 << 20), before);
}

// Each case opens Calm.LM2, edits it or not, then opens Focus.LM2 through tool 1, and checks the
// question, which session ends up open and what Calm.LM2 holds afterwards.
TEST_F(SessionWindowTest, OpeningAnotherSessionFirstAsksWhatBecomesOfTheChanges) {
    const std::filesystem::path calm = file("Calm.LM2");
    WriteSession(file("Focus.LM2"), std::vector<SegmentRecord>(3, DefaultSegment('.')));
    struct Case {
        const char* what;
        bool edited;
        MessageAnswer answer;
        const char* openAfter;
        int calmPitchAfter;  // 400 is the edit; 0 the saved value
    };
    const Case cases[] = {
        {"unchanged: no question", false, MessageAnswer::Ok, "Focus.LM2", 0},
        {"Cancel keeps everything", true, MessageAnswer::Cancel, "Calm.LM2", 400},
        {"Yes keeps the edits", true, MessageAnswer::Yes, "Focus.LM2", 400},
        {"No restores the backup", true, MessageAnswer::No, "Focus.LM2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Calm.LM2 is rewritten for every case so that an edit kept by an earlier case cannot
        // carry over.
        WriteSession(calm, std::vector<SegmentRecord>(2, DefaultSegment('.')));
        // The saved pitch is read back from the file rather than assumed, and a calmPitchAfter of
        // 0 stands for it.
        const int saved = ReadSession(calm)[0].PitchStart;
        openFile("Calm.LM2");
        ASSERT_TRUE(window->session().isOpen());
        if (c.edited) typeField(5, "400");
        ASSERT_TRUE(action("mnuOpenFile")->isEnabled());
        ASSERT_TRUE(tool(1)->isEnabled());
        boxes.asked.clear();
        boxes.answers = {c.answer};
        test::AnswerFileManager("Focus.LM2");
        tool(1)->setFocus();
        QTest::keyClick(tool(1), Qt::Key_Space);  // the "Open File" tool label

        // Only an edited session asks, with Yes, No and Cancel; an unchanged one opens Focus.LM2
        // with no box at all.
        if (c.edited) {
            ASSERT_EQ(boxes.asked.size(), 1);
            EXPECT_EQ(boxes.asked[0].title, "Open File");
            EXPECT_EQ(boxes.asked[0].lines, QStringList{"Save changes to current file?"});
            EXPECT_EQ(boxes.asked[0].buttons, MessageButtons::YesNoCancel);
        } else {
            EXPECT_TRUE(boxes.asked.isEmpty());
        }
        ASSERT_TRUE(window->session().isOpen());
        EXPECT_EQ(window->session().path().filename().string(), c.openAfter);
        EXPECT_EQ(find<QLabel>("lblTest")->text(), c.openAfter);
        // Cancel and Yes leave 400 in Calm.LM2 because edits are stored as they are made; No
        // brings back the saved value.
        EXPECT_EQ(ReadSession(calm)[0].PitchStart, c.calmPitchAfter ? c.calmPitchAfter : saved);
        // Cancel keeps Calm.LM2 open with its edit still showing; every other answer ends with the
        // three-record Focus.LM2 open and unchanged.
        if (c.answer == MessageAnswer::Cancel) {
            EXPECT_TRUE(window->session().dataChanged());
            EXPECT_EQ(find<QLineEdit>("txtSegPram(5)")->text(), "400");
        } else {
            EXPECT_EQ(window->session().totalRecords(), 3);
            EXPECT_FALSE(window->session().dataChanged());
        }
        // Close File with No clears the way for the next case.
        boxes.answers = {MessageAnswer::No};
        action("mnuCloseFile")->trigger();
        ASSERT_FALSE(window->session().isOpen());
    }

    // Leaving the unnamed session this way ends it as Close File does.
    newSession("2");
    typeField(5, "400");
    boxes.answers = {MessageAnswer::No};
    openFile("Calm.LM2");
    EXPECT_EQ(window->session().path(), calm);
    EXPECT_FALSE(std::filesystem::exists(homeFile("New.LM2")));
}

// Clicking heading 5 after Select All makes it blink; a change in its autoFillBackground within 2
// s shows the timer toggling it.
TEST_F(SessionWindowTest, SetAllThroughAHeadingBlinksItOnTheTimerAndEditsTheRange) {
    newSession("3");
    action("mnuSlctAll")->trigger();
    auto* heading = find<QLabel>("lblSetAll(5)");
    QTest::mouseClick(heading, Qt::LeftButton);
    const bool opaque = heading->autoFillBackground();
    EXPECT_TRUE(QTest::qWaitFor([&] { return heading->autoFillBackground() != opaque; }, 2000));
    auto* slider = find<QSlider>("HSlider1");
    ASSERT_TRUE(slider->isVisible());
    // One step of the slider must move every record to the same pitch, and that pitch must differ
    // from 150.
    QTest::keyClick(slider, Qt::Key_Right);  // every selected segment follows the slider
    std::vector<SegmentRecord> records = ReadSession(homeFile("New.LM2"));
    EXPECT_NE(records[0].PitchStart, 150);
    for (const SegmentRecord& r : records) EXPECT_EQ(r.PitchStart, records[0].PitchStart);
}

// Typing "kestral" into field 11 shows the View Code command and "glyph" hides it again; the
// buffer code frame then shows 200 in its first label.
TEST_F(SessionWindowTest, TheHiddenSequenceRevealsTheBufferCodesWhichComeBackAtTheNextStart) {
    newSession("2");
    EXPECT_FALSE(action("mnuViewCode")->isVisible());
    QTest::keyClicks(find<QLineEdit>("txtSegPram(11)"), "kestral");
    ASSERT_TRUE(action("mnuViewCode")->isVisible());
    action("mnuViewCode")->trigger();
    EXPECT_TRUE(find<QWidget>("fraBfrCodeVal")->isVisible());
    EXPECT_EQ(find<QLabel>("Label44(0)")->text(), "200");
    QTest::keyClicks(find<QLineEdit>("txtSegPram(11)"), "glyph");
    EXPECT_FALSE(action("mnuViewCode")->isVisible());

    window->close();
    // A new window on the same home folder has to read back the choice the closed window left, so
    // View Code comes back checked.
    window = std::make_unique<MainWindow>(HomeFolder(dir.filePath("home")), boxes);
    ASSERT_TRUE(window->load());
    EXPECT_TRUE(QTest::qWaitFor([&] { return action("mnuViewCode")->isChecked(); }, 1000));
}

// The interval follows the slider at 10 ms a step: value 1 gives 10 ms, one step right gives 20
// ms, and a right press near the far end jumps to 6 and 60 ms without stopping the timer.
TEST_F(SessionWindowTest, TheTransferRatePacesTheTimerAndIsKept) {
    auto* timer = find<QTimer>("Timer1");
    EXPECT_EQ(timer->interval(), 10);  // start-up always ticks at 10 ms
    action("mnuChangeTimerInt")->trigger();
    auto* rate = find<QSlider>("sldrXferSpeed");
    ASSERT_TRUE(find<QWidget>("fraChngTIrate")->isVisible());
    EXPECT_EQ(rate->value(), 1);
    QTest::keyClick(rate, Qt::Key_Right);
    EXPECT_EQ(timer->interval(), 20);
    QTest::mousePress(rate, Qt::RightButton, {}, QPoint(rate->width() - 2, rate->height() / 2));
    EXPECT_EQ(rate->value(), 6);
    EXPECT_EQ(timer->interval(), 60);
    EXPECT_TRUE(timer->isActive());
    find<QPushButton>("cmdXferSpeed")->click();
    EXPECT_FALSE(find<QWidget>("fraChngTIrate")->isVisible());
    window->close();
    // The settings file is split on CRLF; its seventh line, index 6, keeps the rate as the slider
    // value, 6.
    const QStringList lines = QString::fromStdString(ReadWholeFile(homeFile("Lumetra.In2"), 4096)).split("\r\n");
    ASSERT_GT(lines.size(), 6);
    EXPECT_EQ(lines[6], "6");  // the transfer rate line
}

// A pseudo-terminal stands in for a port: Ports.map maps COM3 to its slave side, so the third port
// button, optPortNum(2), is enabled as free.
TEST_F(SessionWindowTest, SetCommPortFindsAFreePortAndKeepsTheChoice) {
    int master = -1, slave = -1;
    char name[256] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    QFile map(dir.filePath("home/Ports.map"));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    map.write(QByteArray("COM3=") + name + "\n");
    map.close();

    setCommPort();
    auto* com3 = find<QAbstractButton>("optPortNum(2)");
    ASSERT_NE(com3, nullptr);
    EXPECT_TRUE(com3->isEnabled());
    // Pressing the button closes the port frame and sets commPort to 3, and closing the window
    // writes 3 as the first line of the settings file.
    QTest::mousePress(com3, Qt::LeftButton);
    EXPECT_FALSE(find<QWidget>("fraSelctPort")->isVisible());
    EXPECT_EQ(window->config().link.commPort, 3);
    window->close();
    const QStringList lines = QString::fromStdString(ReadWholeFile(homeFile("Lumetra.In2"), 4096)).split("\r\n");
    EXPECT_EQ(lines[0], "3");
    ::close(slave);
    ::close(master);
}

}  // namespace
}  // namespace lumetra

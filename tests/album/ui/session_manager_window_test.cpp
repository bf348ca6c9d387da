// SPDX-License-Identifier: GPL-3.0-or-later
// The session manager from the main window: albums built in the file manager window and
// uploaded to a simulated device on a pseudo-terminal, or written as an include file.
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

#include "album/core/album_file.h"
#include "album/core/album_sessions.h"
#include "album/core/album_upload.h"
#include "album/core/include_file.h"
#include "common/core/file_error.h"
#include "devicelink/qt/device_link.h"
#include "support/simulated_device_window.h"
#include "support/tab_order_names.h"
#include "tool_commands.h"

namespace lumetra::test {
namespace {

// Two sessions are made by the command-line tool in an albums folder: Calm of 3 segments and Focus
// of 5. The window's port reaches a simulated device.
class SessionManagerWindowTest : public SimulatedDeviceWindowTest {
protected:
    SessionManagerWindowTest() {
        QDir(dir.path()).mkpath("albums");
        // 3 and 5 segments give session blocks of 38 and 62 bytes, which make up the raw size 107
        // checked below.
        makeSession("Calm.LM2", 3);
        makeSession("Focus.LM2", 5);
    }
    QString albums() const { return dir.filePath("albums"); }
    // Full paths as std::string, the form the album file and the tool use.
    std::string albumFile(const QString& name) const { return (albums() + "/" + name).toStdString(); }
    void makeSession(const QString& name, int segments) {
        std::ostringstream out, err;
        // Runs the tool's new command with the segment count, showing its error output if it
        // fails.
        ASSERT_EQ(RunTool({"new", std::to_string(segments), albumFile(name)}, out, err), 0) << err.str();
    }
    // The messages lumetra-tool frames album lists for these sessions, in the device's form.
    std::vector<std::string> expectedUpload(const std::vector<std::string>& paths, UploadTarget target) {
        std::vector<std::string> args{"frames", "album"};
        // --utility makes the tool frame the image for the utility area instead of the primary
        // one.
        if (target == UploadTarget::Utility) args.push_back("--utility");
        args.insert(args.end(), paths.begin(), paths.end());
        std::ostringstream out, err;
        EXPECT_EQ(RunTool(args, out, err), 0) << err.str();
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        // A space is appended to each line so it compares equal to the lines receivedHex gives.
        for (std::string line; std::getline(in, line);) lines.push_back(line + " ");
        return lines;
    }
    static void addSession(FileManager& fm, const QString& name) {
        ChooseFile(fm, name);
        // A session is added by choosing it and pressing cmdAdd2List, as a user would.
        Press(fm, "cmdAdd2List");
    }
    static QListWidget* names(FileManager& fm) { return fm.findChild<QListWidget*>("lstAlbum(0)"); }
    // Every report the window's status line gives from now on.
    static void collectReports(FileManager& fm, QStringList& reports) {
        // fm is the connection's context, so the connection ends with the window. The captured
        // list must outlive that window.
        QObject::connect(fm.findChild<QStatusBar*>("sbrStatus"), &QStatusBar::messageChanged, &fm,
                         [&reports](const QString& text) {
            // Cleared status lines are not counted as reports.
            if (!text.isEmpty()) reports << text;
        });
    }
    // Starts sending a long album to the primary area in the window; `reports` collects what
    // its status line says.
    // A session long enough to be stopped mid-upload, the answers the upload's questions get,
    // and the device's reading so far put aside.
    void prepareLongUpload(QList<MessageAnswer> answers) {
        // 1600 segments make raw 3 + 2 + 2 + 12 × 1600 = 19207, under the 19967 limit and long
        // enough to stop partway.
        makeSession("Long.LM2", 1600);
        boxes.answers = std::move(answers);
        received();
    }
    void startLongUpload(FileManager& fm, QStringList& reports) {
        // With no album chosen, this opens a new one.
        Press(fm, "cmdFileOption");
        fm.showFolder(albums());
        addSession(fm, "Long.LM2");
        collectReports(fm, reports);
        // The queued Yes answers the overwrite question, so the upload is already active when the
        // press returns.
        Press(fm, "cmdSendPrimary");
        ASSERT_TRUE(window->link().tickState().upload.active);
        // 300 ms lets some messages reach the device before the test stops the upload.
        QTest::qWait(300);
    }
    // What the device received is the beginning of `all`, in order (the message on its way
    // may be lost).
    static void expectBeginningOf(const std::vector<std::string>& sent, const std::vector<std::string>& all) {
        // sent must be non-empty and shorter than all, showing that the upload both started and
        // was cut off.
        ASSERT_FALSE(sent.empty());
        EXPECT_LT(sent.size(), all.size());
        std::size_t next = 0;
        for (const std::string& line : sent) {
            while (next < all.size() && all[next] != line) ++next;
            ASSERT_LT(next, all.size()) << line;
        }
    }
    // The port serves the next upload: the utility area erased from a fresh window.
    void expectNextUploadWorks() {
        // Anything left over from a stopped upload is put aside first, so only the erase is
        // compared.
        received();
        boxes.answers = {MessageAnswer::Yes};
        QString status;
        WorkInFileManager([&](FileManager& fm) {
            Press(fm, "cmdFileOption");  // a new album
            Press(fm, "cmdFileOption");  // "Send to Utility Area", and yes, erase
            waitForUpload();
            // Read inside the handler, while the window still exists.
            status = StatusLine(fm);
        });
        // The command opens the session manager, which runs the handler set above.
        action("mnuSeshnUtes")->trigger();
        EXPECT_EQ(status, "Utility area erased");
        std::vector<std::string> expected;
        for (const MessageBytes& m : AlbumUploadMessages(UtilityEraseImage())) expected.push_back(HexLine(m));
        EXPECT_EQ(receivedHex(), expected);
        // The port is closed again once the window is done with it.
        EXPECT_TRUE(portClosed());
    }
};

TEST_F(SessionManagerWindowTest, ANewAlbumIsSavedAndSentToThePrimaryArea) {
    received();
    boxes.answers = {MessageAnswer::Yes};  // overwrite the primary session data
    QString status;
    WorkInFileManager([&](FileManager& fm) {
        EXPECT_EQ(fm.windowTitle(), "UpLoad Session Data to Lumetra Unit");
        Press(fm, "cmdFileOption");  // "Open (New) Album" with no album chosen
        // After a new album is opened, the option button means a utility upload, so the primary
        // upload uses its own button.
        EXPECT_EQ(fm.action(), "Send to Utility Area");
        fm.showFolder(albums());
        addSession(fm, "Calm.LM2");
        addSession(fm, "Focus.LM2");
        ASSERT_EQ(names(fm)->count(), 2);
        EXPECT_EQ(fm.findChild<QLabel*>("Label10(1)")->text(), "107");  // 3 + 2 * 2 + 38 + 62
        fm.findChild<QLineEdit*>("txtAlbmName(0)")->setText("Mine");
        Press(fm, "cmdSaveAlbm");
        // Saving leaves the status line empty.
        EXPECT_EQ(StatusLine(fm), "");
        Press(fm, "cmdSendPrimary");
        waitForUpload();
        // Read before the window closes.
        status = StatusLine(fm);
    });
    action("mnuSeshnUtes")->trigger();
    // Closing the session manager also closes the port.
    EXPECT_TRUE(portClosed());

    const std::vector<std::string> paths{albumFile("Calm.LM2"), albumFile("Focus.LM2")};
    // The album file stores the sessions' full paths in the order they were added.
    EXPECT_EQ(ReadAlbum(albumFile("Mine.LA2")).paths, paths);
    // The tool frames the same album separately, so the window's upload is checked message by
    // message.
    const std::vector<std::string> upload = expectedUpload(paths, UploadTarget::Primary);
    EXPECT_EQ(receivedHex(), upload);
    // Open, Set address and Finish around the data blocks.
    EXPECT_EQ(status, QStringLiteral("Album sent to the primary area: 2 sessions, %1 blocks").arg(upload.size() - 3));
}

TEST_F(SessionManagerWindowTest, ADoubleClickAddsTheSessionToTheAlbumAndSendsNothing) {
    // The same steps in the utility window and the include-file window: a double-click only adds
    // the session.
    for (const char* command : {"mnuSeshnUtes", "mnuSeshnIncFile"}) {
        received();
        WorkInFileManager([&](FileManager& fm) {
            Press(fm, "cmdFileOption");  // a new album
            fm.showFolder(albums());
            DoubleClickFile(fm, "Calm.LM2");
            DoubleClickFile(fm, "Focus.LM2");
            ASSERT_EQ(names(fm)->count(), 2);
            EXPECT_EQ(names(fm)->item(0)->text(), "Calm.LM2");
            EXPECT_EQ(names(fm)->item(1)->text(), "Focus.LM2");
            EXPECT_EQ(fm.findChild<QLabel*>("Label10(1)")->text(), "107");
            EXPECT_TRUE(fm.isVisible());
        });
        action(command)->trigger();
        // value(0) gives an empty request when nothing was asked, so the failure message can still
        // be printed.
        EXPECT_TRUE(boxes.asked.isEmpty()) << boxes.asked.value(0).title.toStdString();
        EXPECT_TRUE(receivedHex().empty()) << command;
        // New.inc is the name a new album's include file gets, as the include-file test below
        // shows.
        EXPECT_FALSE(QFile::exists(dir.filePath("albums/New.inc"))) << command;
    }
}

// The name box only shows the album clicked in the list: it looks read-only, Tab passes it,
// and Enter where the window starts opens no album nobody chose.
TEST_F(SessionManagerWindowTest, TheAlbumNameBoxLooksReadOnlyAndEnterOpensNothingUnchosen) {
    // An album for the file list to show and for Enter to open.
    WriteAlbum(albumFile("Mine.LA2"), {albumFile("Calm.LM2")});
    WorkInFileManager([&](FileManager& fm) {
        auto* name = fm.findChild<QLineEdit*>("txtFM");
        EXPECT_EQ(fm.findChild<QLabel*>("lblName")->text(), "Selected Album");
        EXPECT_TRUE(name->isReadOnly());
        EXPECT_EQ(name->focusPolicy(), Qt::NoFocus);
        // A base colour equal to the window background makes the box look like a label, unlike the
        // editable folder field.
        EXPECT_EQ(name->palette().color(QPalette::Base), fm.palette().color(QPalette::Window));
        EXPECT_NE(name->palette().color(QPalette::Base),
                  fm.findChild<QLineEdit*>("txtFolder")->palette().color(QPalette::Base));
        EXPECT_EQ(TabOrderIn(&fm).find("txtFM"), std::string::npos) << TabOrderIn(&fm);
        QWidget* start = fm.focusWidget();
        ASSERT_NE(start, nullptr);
        // Focus starts on the file list, so Enter there with no row chosen must not open any
        // album.
        EXPECT_EQ(start->objectName(), "filFM");
        QTest::keyClick(start, Qt::Key_Return);
        EXPECT_EQ(fm.action(), "Open (New) Album");
        EXPECT_FALSE(fm.findChild<QWidget*>("fraAlbumMngr")->isVisible());

        // From the keyboard, the list chooses: Enter on an album opens it.
        fm.showFolder(albums());
        auto* files = fm.findChild<QListWidget*>("filFM");
        // The assertions below show that row 0 is Mine.LA2.
        files->setCurrentRow(0);
        QTest::keyClick(files, Qt::Key_Return);
        EXPECT_EQ(name->text(), "Mine.LA2");
        EXPECT_EQ(fm.action(), "Send to Utility Area");
        ASSERT_EQ(names(fm)->count(), 1);
        EXPECT_EQ(names(fm)->item(0)->text(), "Calm.LM2");
    });
    action("mnuSeshnUtes")->trigger();
    EXPECT_TRUE(boxes.asked.isEmpty()) << boxes.asked.value(0).title.toStdString();

    // Where the name is the user's to type, it stays an ordinary field.
    newSession("2");
    WorkInFileManager([&](FileManager& fm) {
        auto* name = fm.findChild<QLineEdit*>("txtFM");
        EXPECT_FALSE(name->isReadOnly());
        // Where the name is typed, the box takes focus first.
        EXPECT_EQ(fm.focusWidget(), name);
        EXPECT_NE(name->palette().color(QPalette::Base), fm.palette().color(QPalette::Window));
    });
    // Closing through the same command that opened it runs the handler.
    action("mnuSaveAs")->trigger();
}

TEST_F(SessionManagerWindowTest, AnEmptyUtilityUploadErasesTheAreaWhenTheUserAgrees) {
    // No leaves the port silent; Yes sends exactly the erase image's messages.
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        received();
        boxes.answers = {answer};
        WorkInFileManager([&](FileManager& fm) {
            Press(fm, "cmdFileOption");  // a new album
            Press(fm, "cmdFileOption");  // "Send to Utility Area"
            waitForUpload();
        });
        action("mnuSeshnUtes")->trigger();
        ASSERT_FALSE(boxes.asked.isEmpty());
        EXPECT_EQ(boxes.asked.last().title, "No sessions selected");
        std::vector<std::string> expected;
        // With No the expected list stays empty.
        if (answer == MessageAnswer::Yes)
            for (const MessageBytes& m : AlbumUploadMessages(UtilityEraseImage())) expected.push_back(HexLine(m));
        EXPECT_EQ(receivedHex(), expected);
    }
}

TEST_F(SessionManagerWindowTest, LoadingAnAlbumSearchesTheFoldersThenAsksAndKeepsWhereSessionsWereFound) {
    // Both paths point to a folder that does not exist, so the window has to search for the
    // sessions.
    WriteAlbum(albumFile("Old.LA2"), {"/nowhere/Calm.LM2", "/nowhere/Gone.LM2"});
    WorkInFileManager([&](FileManager& fm) {
        fm.showFolder(albums());
        ChooseFile(fm, "Old.LA2");
        // Calm.LM2 is found in the folder shown; Gone.LM2 nowhere, so the user is asked,
        // points at a folder without it, is asked again and deletes it from the album.
        Press(fm, "cmdFileOption");  // "Open (New) Album"
        auto* question = fm.findChild<QPlainTextEdit*>("txtFindSeshn");
        EXPECT_TRUE(question->isVisible());
        EXPECT_TRUE(question->toPlainText().startsWith("< Gone.LM2 >\nThe session file ..."));
        // The question's third line is the folder searched, with a trailing slash.
        EXPECT_EQ(question->toPlainText().split('\n').value(2), albums() + "/");
        EXPECT_EQ(fm.action(), "Set New Path");
        fm.showFolder(dir.path());
        Press(fm, "cmdFileOption");  // "Set New Path"
        // Set New Path searches the shown folder instead. Gone.LM2 is not there either, so the
        // question names the new folder.
        EXPECT_EQ(question->toPlainText().split('\n').value(2), dir.path() + "/");
        EXPECT_EQ(fm.findChild<QPushButton*>("cmdCut")->text(), "Delete from Album");
        // cmdCut removes the missing session from the album.
        Press(fm, "cmdCut");
        ASSERT_EQ(names(fm)->count(), 1);
        EXPECT_EQ(names(fm)->item(0)->text(), "Calm.LM2");
        EXPECT_FALSE(fm.findChild<QPlainTextEdit*>("txtFindSeshn")->isVisible());
        EXPECT_EQ(fm.action(), "Send to Utility Area");
    });
    action("mnuSeshnUtes")->trigger();
    // On close the album file is rewritten with the path where Calm.LM2 was found.
    EXPECT_EQ(ReadAlbum(albumFile("Old.LA2")).paths, std::vector<std::string>{albumFile("Calm.LM2")});
}

TEST_F(SessionManagerWindowTest, TheListStopsAtAHundredSessionsAndAtTheMemorySize) {
    makeSession("Long.LM2", 1600);
    WorkInFileManager([&](FileManager& fm) {
        Press(fm, "cmdFileOption");
        fm.showFolder(albums());
        for (int i = 0; i < 101; ++i) addSession(fm, "Calm.LM2");
        EXPECT_EQ(names(fm)->count(), 100);
        // The 101st add is refused with a message, and the list keeps 100.
        EXPECT_EQ(boxes.asked.last().lines, (QStringList{"A maximum of 100 sessions", "can be uploaded at a time!"}));
        while (names(fm)->count() > 0) Press(fm, "cmdCut");
        addSession(fm, "Long.LM2");
        addSession(fm, "Long.LM2");  // added, and found too large
        // Two sessions of 19202 bytes each exceed the 19967 limit.
        EXPECT_EQ(boxes.asked.last().lines.first(), "Session data occupies too much space!");
        addSession(fm, "Calm.LM2");
        // After the too-large message, the list holds two sessions.
        EXPECT_EQ(names(fm)->count(), 2);
    });
    action("mnuSeshnUtes")->trigger();
}

TEST_F(SessionManagerWindowTest, TheIncludeFileHoldsTheImageOfTheChosenArea) {
    WorkInFileManager([&](FileManager& fm) {
        EXPECT_EQ(fm.windowTitle(), "Make an Include File from Session Data");
        EXPECT_TRUE(fm.findChild<QWidget*>("fraMakeInc")->isVisible());
        Press(fm, "cmdFileOption");
        EXPECT_EQ(fm.action(), "Make .INC file");
        fm.showFolder(albums());
        addSession(fm, "Calm.LM2");
        addSession(fm, "Focus.LM2");
        // The second option chooses the utility area for the include file.
        fm.findChild<QRadioButton*>("optMakInc(1)")->setChecked(true);
        Press(fm, "cmdFileOption");
        EXPECT_EQ(StatusLine(fm), "Include file of the utility area written: " +
                                      QDir::toNativeSeparators(albums() + "/New.inc") + ", 2 sessions");
    });
    action("mnuSeshnIncFile")->trigger();
    // Writing an include file never opens the port.
    EXPECT_FALSE(window->link().isOpen());
    const AlbumSessions album = ReadAlbumSessions({albumFile("Calm.LM2"), albumFile("Focus.LM2")},
                                                  SessionRewrite::ReadOnly);
    // The file holds the include text built from the same sessions, read without rewriting them.
    EXPECT_EQ(ReadWholeFile(albumFile("New.inc"), 1 << 20), IncludeFileText(album.sessions, UploadTarget::Utility));
    EXPECT_TRUE(receivedHex().empty());
}

TEST_F(SessionManagerWindowTest, ClosingTheWindowMidUploadEndsTheWaitsAndSendsNothingMore) {
    prepareLongUpload({MessageAnswer::Yes});
    WorkInFileManager([&](FileManager& fm) {
        Press(fm, "cmdFileOption");
        fm.showFolder(albums());
        addSession(fm, "Long.LM2");
        Press(fm, "cmdSendPrimary");
        QTest::qWait(300);
        // cmdCancel closes the window while messages are still being sent.
        Press(fm, "cmdCancel");
    });
    action("mnuSeshnUtes")->trigger();
    EXPECT_TRUE(portClosed());
    const std::vector<std::string> sent = receivedHex();
    const std::vector<std::string> all = expectedUpload({albumFile("Long.LM2")}, UploadTarget::Primary);
    ASSERT_FALSE(sent.empty());
    EXPECT_LT(sent.size(), all.size());
    // What left is the upload's beginning in order (the message on its way may be lost).
    std::size_t next = 0;
    for (const std::string& line : sent) {
        while (next < all.size() && all[next] != line) ++next;
        ASSERT_LT(next, all.size()) << line;
    }
    // After 200 ms, the device still has nothing new: no message follows the close.
    QTest::qWait(200);
    EXPECT_TRUE(receivedHex().empty());
}

TEST_F(SessionManagerWindowTest, ClosingTheSessionManagerMidUploadReportsTheStopOnceAndThePortServesTheNext) {
    prepareLongUpload({MessageAnswer::Yes});
    QStringList reports;
    WorkInFileManager([&](FileManager& fm) {
        startLongUpload(fm, reports);
        fm.close();
    });
    action("mnuSeshnUtes")->trigger();
    // The upload state is cleared at once rather than left waiting.
    EXPECT_FALSE(window->link().tickState().upload.active);
    EXPECT_TRUE(portClosed());
    QTest::qWait(200);
    // Exactly one report, even after the 200 ms wait.
    EXPECT_EQ(reports, QStringList{"Album upload to the primary area stopped before its end"});
    expectBeginningOf(receivedHex(), expectedUpload({albumFile("Long.LM2")}, UploadTarget::Primary));
    expectNextUploadWorks();
}

TEST_F(SessionManagerWindowTest, CancelInTheProgressBoxStopsTheUploadAndTheWindowSendsAgain) {
    // One Yes for the overwrite question of each of the two uploads.
    prepareLongUpload({MessageAnswer::Yes, MessageAnswer::Yes});
    QStringList reports;
    WorkInFileManager([&](FileManager& fm) {
        startLongUpload(fm, reports);
        auto* box = window->findChild<QWidget*>("fraProgBar");
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        // The progress box is modal over the whole application while the upload runs.
        EXPECT_EQ(QApplication::activeModalWidget(), box);
        box->findChild<QPushButton*>("cmdCancelUpload")->click();
        EXPECT_EQ(reports, QStringList{"Album upload to the primary area stopped before its end"});
        // The box hides within 2 s of Cancel, while the session manager stays open.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !box->isVisible(); }, 2000));
        EXPECT_TRUE(fm.isVisible());
        expectBeginningOf(receivedHex(), expectedUpload({albumFile("Long.LM2")}, UploadTarget::Primary));
        // The same window sends again; the device reads as it goes.
        Press(fm, "cmdSendPrimary");
        std::ostringstream device;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            // Polling with no wait lets the device read each message as it arrives, so the upload
            // can finish.
            this->device->poll(0, device);
            return !window->link().tickState().upload.active;
        }, 60000));
        // One report for the cancelled upload and one for the completed one.
        EXPECT_EQ(reports.size(), 2);
        EXPECT_TRUE(reports.last().startsWith("Album sent to the primary area")) << reports.last().toStdString();
    });
    action("mnuSeshnUtes")->trigger();
    EXPECT_TRUE(portClosed());
}

TEST_F(SessionManagerWindowTest, ClosingTheMainWindowMidUploadStopsItOnceAndClosesThePort) {
    prepareLongUpload({MessageAnswer::Yes});
    QStringList reports;
    WorkInFileManager([&](FileManager& fm) {
        startLongUpload(fm, reports);
        // close() returns true: the main window accepts closing mid-upload.
        EXPECT_TRUE(window->close());
        EXPECT_FALSE(window->link().isOpen());
        EXPECT_FALSE(window->link().tickState().upload.active);
    });
    action("mnuSeshnUtes")->trigger();
    QTest::qWait(200);
    EXPECT_EQ(reports, QStringList{"Album upload to the primary area stopped before its end"});
    expectBeginningOf(receivedHex(), expectedUpload({albumFile("Long.LM2")}, UploadTarget::Primary));
    // The port was left in order: it opens again.
    DeviceLink& link = window->link();
    // Opening again shows that the stopped upload left the port usable.
    link.openPort();
    EXPECT_TRUE(link.isOpen());
    link.closePortNow();
}

TEST_F(SessionManagerWindowTest, CommandsDuringAnUploadStartNothingAndTheUploadEndsWhole) {
    // 400 segments keep the upload running while the commands below are tried.
    makeSession("Long.LM2", 400);
    boxes.answers = {MessageAnswer::Yes};
    received();
    QStringList reports;
    std::vector<std::string> sent;
    WorkInFileManager([&](FileManager& fm) {
        startLongUpload(fm, reports);
        boxes.asked.clear();  // the question before the upload
        // The window's own buttons, and the main window's commands that use the port.
        Press(fm, "cmdFileOption");  // "Send to Utility Area"
        Press(fm, "cmdFileOption");
        for (const char* command : {"mnuSeshnUtes", "mnuUpLoadData", "mnuSndTable", "mnuSetCommPort"}) {
            // Each port command is disabled; triggering it anyway must start nothing.
            EXPECT_FALSE(action(command)->isEnabled()) << command;
            action(command)->trigger();
        }
        // The realtime switch also uses the port and must not disturb the upload.
        clickRealtimeSwitch();
        // The two option presses did not start a utility upload.
        EXPECT_EQ(fm.action(), "Send to Utility Area");
        waitForUpload();
        sent = receivedHex();  // before the port closes and drops what the device has not read
    });
    action("mnuSeshnUtes")->trigger();
    EXPECT_TRUE(portClosed());
    // One report only: none of the commands started anything that reports.
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith("Album sent to the primary area: 1 session, ")) << reports[0].toStdString();
    // Every message arrived in order, with none lost or added.
    EXPECT_EQ(sent, expectedUpload({albumFile("Long.LM2")}, UploadTarget::Primary));
    // None of the commands asked a question.
    EXPECT_TRUE(boxes.asked.isEmpty()) << boxes.asked.value(0).title.toStdString();
    // The port still serves the next upload afterwards.
    expectNextUploadWorks();
}

}  // namespace
}  // namespace lumetra::test

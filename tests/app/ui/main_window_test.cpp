// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's start-up, exit, log and help commands, driven as a user would.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include "app/ui/main_window.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "support/scripted_message_boxes.h"

namespace lumetra {
namespace {

// Latin-1 maps each byte to one character, so settings and log bytes compare exactly.
QString ReadText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll());
}

// As with the write helper elsewhere, a failed ASSERT returns only from this helper.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Each test gets a fresh temporary home folder and scripted message boxes that record every
// question asked.
class MainWindowTest : public ::testing::Test {
protected:
    // Restores the C locale, because CommaSeparatorComputerWritesItsOwnSeparator sets German.
    // Without this, later tests would read ',' as the decimal separator.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Every window made here shares the same home folder and boxes, which lets
    // SecondCopyInTheSameHomeSaysSoAndEnds start two copies in one home.
    std::unique_ptr<MainWindow> makeWindow() {
        return std::make_unique<MainWindow>(HomeFolder(dir.path()), boxes);
    }
    QString file(const QString& name) const { return dir.filePath(name); }
    QAction* action(MainWindow& w, const char* name) { return w.findChild<QAction*>(name); }

    QTemporaryDir dir;
    test::ScriptedMessageBoxes boxes;
};

TEST_F(MainWindowTest, FirstStartWritesDefaultSettingsAfterItsMessage) {
    auto w = makeWindow();
    ASSERT_TRUE(w->load());
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_EQ(boxes.asked[0].title, "No initialzation file found");
    EXPECT_EQ(boxes.asked[0].lines, QStringList{"Need to select Comm Port"});
    EXPECT_EQ(boxes.asked[0].buttons, MessageButtons::OkCancel);

    // The settings file uses CRLF line ends, so splitting on "\r\n" gives one entry per stored
    // line.
    const QStringList lines = ReadText(file("Lumetra.In2")).split("\r\n");
    ASSERT_GE(lines.size(), 16);
    EXPECT_EQ(lines[0], "0");
    EXPECT_EQ(lines[9], "0,15,30,95,243,98,96,104");
    EXPECT_EQ(lines[12], "1,\"7.83\",0,\"15.66\",0,\"273.2\"");
    EXPECT_EQ(w->config().link.commPort, 2);  // port 0 is read back as 2
    EXPECT_EQ(w->config().window.visibleRows, 7);

    // No session is open, the template holds the default segment, the timer runs.
    EXPECT_FALSE(w->session().isOpen());
    EXPECT_TRUE(w->findChild<QLabel*>("lblTest")->text().isEmpty());
    // New.New is the template for new sessions: one segment equal to DefaultSegment('.').
    std::vector<SegmentRecord> templ = ReadSession(file("New.New").toStdString());
    ASSERT_EQ(templ.size(), 1u);
    EXPECT_EQ(templ[0], DefaultSegment('.'));
    auto* timer = w->findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 10);
    EXPECT_EQ(w->windowTitle(), "Lumetra Session Editor");
}

TEST_F(MainWindowTest, SecondCopyInTheSameHomeSaysSoAndEnds) {
    auto first = makeWindow();
    ASSERT_TRUE(first->load());
    // Only the second window's message is counted, because the first window's start-up question is
    // cleared here.
    boxes.asked.clear();
    auto second = makeWindow();
    EXPECT_FALSE(second->load());
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_EQ(boxes.asked[0].text(), " Lumetra Session Editor is already running.");
    // The refused copy leaves the running one's files alone when it goes.
    second->close();
    EXPECT_TRUE(QFile::exists(file("New.New")));
}

// A home folder that cannot take the lock file is named with what is wrong, never taken
// for a second copy.
TEST_F(MainWindowTest, AHomeFolderThatCannotTakeTheLockSaysWhatIsWrong) {
    const QString home = file("home");
    ASSERT_TRUE(QDir().mkpath(home));
    // Two cases: a read-only folder, and a folder on a 16 KiB tmpfs filled up. Both need a mount
    // when running as root.
    const struct {
        const char* what;
        unsigned long flags;  // mount flags of a small file system as root
        const char* reason;
    } cases[] = {{"read-only", MS_RDONLY, "the folder is read-only"}, {"full", 0, "the disk may be full"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Root ignores permission bits, so root makes the folder read-only through a read-only
        // mount. A non-root user changes the owner's permissions instead.
        const bool root = ::geteuid() == 0;
        if (root) {
            // GTEST_SKIP returns from the whole test, so a failed mount skips the remaining cases
            // too.
            if (::mount("tmpfs", home.toLocal8Bit().constData(), "tmpfs", c.flags, "size=16k") != 0)
                GTEST_SKIP() << "cannot mount a small file system";
            if (c.flags == 0) {
                QFile filler(home + "/filler");
                ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
                // Appends 1 KiB blocks until a write or flush fails, which leaves the 16 KiB tmpfs
                // with no free space.
                while (filler.write(QByteArray(1024, 'x')) > 0 && filler.flush()) {
                }
            }
        } else if (c.flags == 0) {
            // Without root no private file system can be mounted, so the full-disk case is
            // skipped.
            continue;  // filling a disk needs a file system of its own
        } else {
            QFile::setPermissions(home, QFile::ReadOwner | QFile::ExeOwner);
        }
        boxes.asked.clear();
        {
            MainWindow w(HomeFolder(home), boxes);
            EXPECT_FALSE(w.load());
        }
        if (root) ::umount(home.toLocal8Bit().constData());
        // Restores write permission so the next case and QTemporaryDir's cleanup can write to the
        // folder again.
        QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_EQ(boxes.asked.size(), 1);
        const QString text = boxes.asked[0].text();
        // A folder error must not be reported as another running copy.
        EXPECT_FALSE(text.contains("already running")) << text.toStdString();
        EXPECT_TRUE(text.contains(home) && text.contains(c.reason)) << text.toStdString();
    }
}

// Settings that cannot be read are reported and kept: leaving does not replace them by the
// built-in ones.
TEST_F(MainWindowTest, UnreadableSettingsAreReportedAndKept) {
    // 3 + 70 × 1024 = 71,683 bytes, which the reader refuses as "File too large" while the first
    // line is still valid.
    const QByteArray tooLong = QByteArray("7\r\n") + QByteArray(70 * 1024, ' ');
    WriteBytes(file("Lumetra.In2"), tooLong);
    {
        auto w = makeWindow();
        ASSERT_TRUE(w->load());
        ASSERT_EQ(boxes.asked.size(), 1);
        EXPECT_EQ(boxes.asked[0].title, "File read ERROR!");
        EXPECT_TRUE(boxes.asked[0].lines.contains("File too large"));
        EXPECT_TRUE(boxes.asked[0].lines.value(0).endsWith("Lumetra.In2"));
        // Closing runs the exit path that writes settings. The file must still hold exactly the
        // bytes written above.
        w->close();
    }
    QFile kept(file("Lumetra.In2"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), tooLong);
}

// A settings file that is damaged, not merely short, is reported and kept the same way.
TEST_F(MainWindowTest, DamagedSettingsAreReportedAndKept) {
    const QByteArray written =
        QByteArray("3\r\n0\r\n0\r\n#FALSE#\r\n#FALSE#\r\n7\r\n1\r\n2\r\n\"False\"\r\n") +
        QByteArray("0\r\n15\r\n30\r\n95\r\n");
    QByteArray random;
    // (i × 7919 + 13) mod 256 gives the same bytes on every run. For example, i = 0 gives 13 and i
    // = 1 gives 252.
    for (int i = 0; i < 200; ++i) random += char((i * 7919 + 13) % 256);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {{"all zeros", QByteArray(512, '\0')},
                 {"empty", QByteArray()},
                 {"cut in half, within a line", written.left(written.size() / 2 + 1)},
                 {"random bytes", random}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(file("Lumetra.In2"), c.bytes);
        boxes.asked.clear();
        {
            auto w = makeWindow();
            ASSERT_TRUE(w->load());
            ASSERT_EQ(boxes.asked.size(), 1);
            EXPECT_EQ(boxes.asked[0].title, "File read ERROR!");
            EXPECT_TRUE(boxes.asked[0].lines.value(0).endsWith("Lumetra.In2"));
            EXPECT_TRUE(boxes.asked[0].text().contains("damaged"));
            // A damaged file falls back to the built-in settings, shown here by the visible row
            // count.
            EXPECT_EQ(w->config().window.visibleRows, BuiltInConfig('.').window.visibleRows);
            w->close();
        }
        QFile kept(file("Lumetra.In2"));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.bytes);
    }
}

TEST_F(MainWindowTest, StoredSettingsAreClampedAndWrittenBackAtExit) {
    // Out-of-range values are loaded. For example, 40 visible rows become 25 and a transfer rate
    // of 9 becomes 6. The file has only 9 lines, so every later setting keeps its built-in value.
    WriteBytes(file("Lumetra.In2"), "7\r\n99999999\r\n0\r\n#TRUE#\r\n#FALSE#\r\n40\r\n9\r\n-1\r\n\"True\"\r\n");
    // Leftover temporary files. Backup.bak is removed at start-up; the others must be gone after
    // exit.
    for (const char* name : {"Backup.bak", "Temp.clp", "tempPaste.tmp", "TempAlbFile.Tem"})
        WriteBytes(file(name), "x");
    {
        auto w = makeWindow();
        ASSERT_TRUE(w->load());
        w->offerRecovery();
        EXPECT_TRUE(boxes.asked.isEmpty());
        EXPECT_FALSE(QFile::exists(file("Backup.bak")));  // removed at start-up: no crash left it
        EXPECT_EQ(w->config().link.commPort, 7);
        EXPECT_EQ(w->config().window.top, 0);
        EXPECT_TRUE(w->config().window.viewBufferCode);
        EXPECT_EQ(w->config().window.visibleRows, 25);
        EXPECT_EQ(w->config().link.transferRate, 6);
        EXPECT_EQ(w->config().run.delay, 0);
        EXPECT_TRUE(w->config().run.noRepeat);
        EXPECT_EQ(w->config().special.biofeedback[1], 15);  // cut file: built-in values stay
        w->close();
    }
    for (const char* name : {"Temp.clp", "tempPaste.tmp", "TempAlbFile.Tem", "New.LM2"})
        EXPECT_FALSE(QFile::exists(file(name))) << name;
    const QStringList lines = ReadText(file("Lumetra.In2")).split("\r\n");
    ASSERT_GE(lines.size(), 47);
    EXPECT_EQ(lines[0], "7");
    EXPECT_EQ(lines[3], "#TRUE#");
    EXPECT_EQ(lines[5], "25");
    EXPECT_EQ(lines[8], "\"True\"");
    EXPECT_EQ(lines[9], "0");
    EXPECT_EQ(lines[10], "15");
}

TEST_F(MainWindowTest, CommaSeparatorComputerWritesItsOwnSeparator) {
    // A German default locale gives ',' as the decimal separator. The template's time text and the
    // quoted settings values must then use it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto w = makeWindow();
    ASSERT_TRUE(w->load());
    EXPECT_EQ(w->separators().decimal, ',');
    std::vector<SegmentRecord> templ = ReadSession(file("New.New").toStdString());
    EXPECT_EQ(templ[0].segTimeText(), " 0:20,0");
    EXPECT_TRUE(ReadText(file("Lumetra.In2")).contains("1,\"7,83\",0,\"15,66\",0,\"273,2\""));
}

TEST_F(MainWindowTest, LogMenuSwitchesTheLogAndReportsGoIntoIt) {
    auto w = makeWindow();
    ASSERT_TRUE(w->load());
    // The same action opens and closes the log, and its caption tells which one the next trigger
    // does.
    QAction* menu = action(*w, "mnuStartLogfile");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->text(), "Open Log File");
    menu->trigger();
    EXPECT_EQ(menu->text(), "Close Log File");
    auto* status = w->findChild<QLabel*>("lblStatus");
    ASSERT_NE(status, nullptr);
    const QString log = QDir::toNativeSeparators(file("Lumetra_LOG.LML"));
    EXPECT_EQ(status->text(), "Log file started: " + log);
    w->logReport("PopulateBuffer(0)", " 'RecordNumbr' > 1 ");
    menu->trigger();
    EXPECT_EQ(menu->text(), "Open Log File");
    EXPECT_EQ(status->text(), "Log file closed: " + log);

    const QStringList lines = ReadText(file("Lumetra_LOG.LML")).split("\r\n");
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], "Lumetra log file");
    EXPECT_EQ(lines[2], "Using <.> as decimal separator");
    EXPECT_TRUE(lines[3].startsWith("PopulateBuffer(0) 'RecordNumbr' > 1  ")) << lines[3].toStdString();
    EXPECT_EQ(lines[4], "End Lumetra log file");
}

// A report turns the window background red, then the report flag clears and the original colour
// returns. qWaitFor keeps the event loop running while it waits.
TEST_F(MainWindowTest, AReportFlashesTheWindowRedThenBack) {
    auto w = makeWindow();
    ASSERT_TRUE(w->load());
    const QColor face = w->palette().color(QPalette::Window);
    w->logReport("SaveBuffer(3)", "RecordNum > TotalNumbrOfRecrds (2)... No Save");
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->palette().color(QPalette::Window) == QColor(255, 0, 0); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->log().reportFlag(); }, 4000));
    EXPECT_EQ(w->palette().color(QPalette::Window), face);
}

class ExitPromptTest : public MainWindowTest {
protected:
    // A two-segment session whose second record was edited after opening; `opened` holds
    // the file as it was before the program touched it, which is what the backup keeps.
    void openEditedSession(MainWindow& w) {
        std::vector<SegmentRecord> records(2, DefaultSegment('.'));
        WriteSession(file("Relax.LM2").toStdString(), records);
        // The file's bytes are captured before the window opens it. They are what answering No
        // must put back.
        opened = ReadText(file("Relax.LM2")).toLatin1();
        ASSERT_TRUE(w.openSession(file("Relax.LM2")));
        // Record numbers start at 1 here: record 2 is the second segment, now[1] below.
        SegmentRecord edited = w.session().record(2);
        edited.PitchStart = 300;
        w.session().writeRecords({{2, edited}}, true);
        // Marks the session as changed so that closing asks whether to save.
        w.session().setDataChanged(true);
    }
    QByteArray opened;
};

TEST_F(ExitPromptTest, NoRestoresTheSessionAsOpenedYesKeepsTheEdits) {
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        {
            auto w = makeWindow();
            ASSERT_TRUE(w->load());
            openEditedSession(*w);
            boxes.asked.clear();
            boxes.answers = {answer};
            w->close();
            ASSERT_EQ(boxes.asked.size(), 1);
            EXPECT_EQ(boxes.asked[0].title, "Close File");
            EXPECT_EQ(boxes.asked[0].lines, QStringList{"Save changes to current file?"});
            EXPECT_EQ(boxes.asked[0].buttons, MessageButtons::YesNo);
        }
        std::vector<SegmentRecord> now = ReadSession(file("Relax.LM2").toStdString());
        // 150 is the default PitchStart. No puts back the file as it was opened, byte for byte;
        // Yes keeps the edited 300.
        EXPECT_EQ(now[1].PitchStart, answer == MessageAnswer::No ? 150 : 300);
        if (answer == MessageAnswer::No) {
            EXPECT_EQ(ReadText(file("Relax.LM2")).toLatin1(), opened);
        }
    }
}

TEST_F(MainWindowTest, SessionTableShowsOnlyWithAnOpenSession) {
    auto w = makeWindow();
    ASSERT_TRUE(w->load());
    auto* grid = w->findChild<QWidget*>("fraGrid2");
    ASSERT_NE(grid, nullptr);
    // isVisibleTo is used because the window is never shown. It tests the grid's own hidden state
    // relative to the window.
    EXPECT_FALSE(grid->isVisibleTo(w.get()));
    std::vector<SegmentRecord> records(2, DefaultSegment('.'));
    RecodeSession(records);
    WriteSession(file("Relax.LM2").toStdString(), records);
    ASSERT_TRUE(w->openSession(file("Relax.LM2")));
    EXPECT_TRUE(grid->isVisibleTo(w.get()));
    // Grid labels run 16 to a row, so label 16 is the first cell of the second row, which shows
    // segment number 2.
    EXPECT_EQ(w->findChild<QLabel*>("lblGrid(16)")->text(), "2");
    EXPECT_EQ(w->findChild<QLabel*>("lblTimeTrack(1)")->text(), "00:00:20");
}

TEST_F(MainWindowTest, OpeningACorruptSessionSaysSoAndOpensNothing) {
    auto w = makeWindow();
    ASSERT_TRUE(w->load());
    boxes.asked.clear();
    // 44 zero bytes don't form a session file, so opening fails with one message and no session
    // opens.
    WriteBytes(file("Short.LM2"), QByteArray(44, '\0'));
    EXPECT_FALSE(w->openSession(file("Short.LM2")));
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_EQ(boxes.asked[0].title, "File read ERROR!");
    EXPECT_EQ(boxes.asked[0].lines,
              (QStringList{"Improper file structure or file corrupt.", "Use 'NEW FILE' as a starting file."}));
    EXPECT_FALSE(w->session().isOpen());
}

TEST_F(MainWindowTest, FactorySessionsUnpackIntoLumetraPrograms) {
    // (Without an unpacker in the home folder the one the build made beside the test program
    // would be found; the message for none at all is tested with the folders looked in.)
    auto w = makeWindow();
    ASSERT_TRUE(w->load());
    const QString unpacker = file("Lmtr2Seshns");
    // The script writes Relax.LM2 into its working directory. The file appears under "Lumetra
    // Programs", so the unpacker runs inside that folder.
    WriteBytes(unpacker, "#!/bin/sh\necho unpacked > Relax.LM2\n");
    // The script needs the owner's execute bit to be run.
    QFile::setPermissions(unpacker, QFile::permissions(unpacker) | QFile::ExeOwner);
    boxes.asked.clear();
    action(*w, "mnuLoadSeshns")->trigger();
    EXPECT_TRUE(boxes.asked.isEmpty());
    // The unpacker runs as a separate process, so the test polls for its output for up to 5
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file("Lumetra Programs/Relax.LM2")); }, 5000));
}

TEST_F(MainWindowTest, RevisionNotesReplaceEachOther) {
    auto w = makeWindow();
    ASSERT_TRUE(w->load());
    // The window is shown because isVisible below is true only for widgets on screen.
    w->show();
    action(*w, "mnuWinProg")->trigger();
    auto* frame = w->findChild<QWidget*>("fraRevDocs");
    auto* text = w->findChild<QPlainTextEdit*>("txtRevDocs");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(text->toPlainText().startsWith("Rev 2.4.5 : Allow 16 Comm Ports"));
    action(*w, "mnuLmtrOSCode")->trigger();
    // Each notes command replaces the text rather than appending to it, so the other revision's
    // notes are gone.
    EXPECT_TRUE(text->toPlainText().startsWith("Rev 2.4 : AS mode"));
    EXPECT_FALSE(text->toPlainText().contains("Rev 2.4.5"));
}

}  // namespace
}  // namespace lumetra

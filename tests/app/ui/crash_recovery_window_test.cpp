// SPDX-License-Identifier: GPL-3.0-or-later
// After a crash, a kill or a power loss the next start offers the session's last saved
// version and the edits since; nothing is deleted or overwritten before the user chooses.
// SIGTERM and SIGHUP end the editor as closing it does, without a question.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/ui/end_signals.h"
#include "app/ui/main_window.h"
#include "common/core/file_error.h"
#include "common/qt/fs_path.h"
#include "editor/ui/session_table.h"
#include "app/core/config_file.h"
#include "session/core/crash_recovery.h"
#include "session/core/record_file.h"
#include "support/numbered_session.h"
#include "support/scripted_message_boxes.h"

extern "C" char** environ;

namespace lumetra::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Bytes(const fs::path& path) {
    return ReadWholeFile(path, 1 << 20);
}

class CrashRecoveryWindowTest : public ::testing::Test {
protected:
    CrashRecoveryWindowTest() {
        fs::create_directories(home);
        // Not the first start, so no question about the missing settings comes first.
        WriteFileAtomic(home / kConfigFileName, DefaultConfigText(BuiltInConfig('.')));
        WriteSession(session, NumberedSession(3, [](SegmentRecord& r) { r.PitchStart = 100; }));
    }
    void start() {
        window.reset();
        boxes.asked.clear();
        window = std::make_unique<MainWindow>(HomeFolder(FromFsPath(home)), boxes);
        ASSERT_TRUE(window->load());
        window->show();
        window->offerRecovery();
    }
    // The process ends without closing anything, as a kill ends it: the window goes, its files
    // stay.
    void crash() { window.reset(); }
    template <typename T>
    T* find(const QString& name) {
        return window->findChild<T*>(name);
    }
    void typeField(int field, const QString& text) {
        auto* box = find<QLineEdit>(QStringLiteral("txtSegPram(%1)").arg(field));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        // Another row takes the focus, so the edit is in the file; then the first row again.
        QTest::mouseClick(find<QWidget>("lblGrid(16)"), Qt::LeftButton);
        QTest::mouseClick(find<QWidget>("lblGrid(0)"), Qt::LeftButton);
    }
    // Open, type 400 and Save, type 500: the file holds 500, the backup 400.
    void editSaveEdit() {
        start();
        ASSERT_TRUE(window->openSession(FromFsPath(session)));
        typeField(5, "400");
        window->findChild<QAction*>("mnuSaveFile")->trigger();
        typeField(5, "500");
        saved = Bytes(home / "Backup.bak");
        edited = Bytes(session);
        ASSERT_NE(saved, edited);
        ASSERT_EQ(ReadSession(session)[0].PitchStart, 500);
    }
    // New File with 2 segments, one of them edited.
    void editUnnamed() {
        start();
        window->findChild<QAction*>("mnuNewFile")->trigger();
        auto* count = find<QLineEdit>("txtNumNewSegs");
        count->selectAll();
        QTest::keyClicks(count, "2");
        find<QPushButton>("cmdNewSegs")->click();
        ASSERT_TRUE(window->session().isUnnamed());
        typeField(5, "600");
        edited = Bytes(home / "New.LM2");
    }
    const MessageRequest* recoveryQuestion() const {
        for (const MessageRequest& r : boxes.asked)
            if (r.title == "Recover Session") return &r;
        return nullptr;
    }
    fs::path waiting(const char* name) const { return home / "Recovery" / "1" / name; }

    QTemporaryDir dir;
    fs::path home = ToFsPath(dir.filePath("home"));
    fs::path session = ToFsPath(dir.filePath("Relax.LM2"));
    ScriptedMessageBoxes boxes;
    std::unique_ptr<MainWindow> window;
    std::string saved, edited;
};

TEST_F(CrashRecoveryWindowTest, TheQuestionNamesTheSessionAndTheThreeChoices) {
    editSaveEdit();
    crash();
    boxes.answers = {MessageAnswer::Cancel};
    start();
    const MessageRequest* question = recoveryQuestion();
    ASSERT_TRUE(question);
    EXPECT_EQ(boxes.asked.size(), 1);  // put aside, it waits for the next start
    EXPECT_TRUE(fs::exists(waiting("Backup.bak")));
    EXPECT_EQ(question->buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(question->captions,
              (QStringList{"Keep the changes", "Return to the saved version", "Decide later"}));
    EXPECT_TRUE(question->lines.contains(QDir::toNativeSeparators(FromFsPath(session))));
}

TEST_F(CrashRecoveryWindowTest, EachAnswerForAChangedSession) {
    const struct {
        const char* what;
        MessageAnswer answer;
        bool keptEdits;
        bool opened;
    } cases[] = {
        {"keep the changes", MessageAnswer::Yes, true, true},
        {"return to the saved version", MessageAnswer::No, false, true},
        {"decide later", MessageAnswer::Cancel, true, false},
        {"Escape or closing the question", MessageAnswer::Ok, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(home / "Recovery");
        editSaveEdit();
        crash();
        boxes.answers = {c.answer};
        start();
        ASSERT_TRUE(recoveryQuestion());
        EXPECT_EQ(ReadSession(session)[0].PitchStart, c.keptEdits ? 500 : 400);
        EXPECT_EQ(window->session().isOpen(), c.opened);
        if (c.opened) {
            EXPECT_EQ(window->session().path(), session);
            EXPECT_FALSE(window->session().dataChanged());
            EXPECT_FALSE(fs::exists(home / "Recovery" / "1"));
            // Opened over the shown window, with the rows of the settings.
            QTest::qWait(100);
            EXPECT_EQ(window->findChild<SessionTable*>()->visibleRows(), BuiltInConfig('.').window.visibleRows);
        } else {
            // Both versions untouched, the backup put aside out of the way of this run's.
            EXPECT_EQ(Bytes(session), edited);
            EXPECT_EQ(Bytes(waiting("Backup.bak")), saved);
            EXPECT_EQ(ParseRunMarker(Bytes(waiting("Lumetra.run"))), session);
            EXPECT_FALSE(fs::exists(home / "Backup.bak"));
        }
        window->close();
    }
}

TEST_F(CrashRecoveryWindowTest, DecideLaterOffersItAgainAtTheNextStartWhateverThisRunOpened) {
    editSaveEdit();
    crash();
    boxes.answers = {MessageAnswer::Cancel};
    start();
    // This run's own backup does not touch the one put aside.
    const fs::path other = ToFsPath(dir.filePath("Other.LM2"));
    WriteSession(other, NumberedSession(2, [](SegmentRecord&) {}));
    ASSERT_TRUE(window->openSession(FromFsPath(other)));
    EXPECT_TRUE(window->close());
    EXPECT_EQ(Bytes(waiting("Backup.bak")), saved);

    boxes.answers = {MessageAnswer::Cancel};
    start();
    ASSERT_TRUE(recoveryQuestion());
    EXPECT_FALSE(fs::exists(home / "Recovery" / "2"));
    EXPECT_EQ(Bytes(waiting("Backup.bak")), saved);
    EXPECT_TRUE(window->close());

    boxes.answers = {MessageAnswer::No};
    start();
    ASSERT_TRUE(recoveryQuestion());
    EXPECT_EQ(Bytes(session), saved);
    EXPECT_EQ(window->session().record(1).PitchStart, 400);
    EXPECT_FALSE(fs::exists(home / "Recovery" / "1"));
}

TEST_F(CrashRecoveryWindowTest, EachAnswerForAnUnnamedSession) {
    const struct {
        const char* what;
        MessageAnswer answer;
    } cases[] = {{"open it", MessageAnswer::Yes},
                 {"discard it", MessageAnswer::No},
                 {"decide later", MessageAnswer::Cancel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(home / "Recovery");
        editUnnamed();
        crash();
        boxes.answers = {c.answer};
        start();
        const MessageRequest* question = recoveryQuestion();
        ASSERT_TRUE(question);
        EXPECT_EQ(question->captions, (QStringList{"Open it", "Discard it", "Decide later"}));
        if (c.answer == MessageAnswer::Yes) {
            // Open to be saved under a name: closing asks to save it.
            ASSERT_TRUE(window->session().isUnnamed());
            EXPECT_TRUE(window->session().dataChanged());
            EXPECT_EQ(window->session().record(1).PitchStart, 600);
        } else if (c.answer == MessageAnswer::No) {
            EXPECT_FALSE(window->session().isOpen());
            EXPECT_FALSE(fs::exists(home / "New.LM2"));
        } else {
            EXPECT_FALSE(window->session().isOpen());
            EXPECT_EQ(Bytes(waiting("New.LM2")), edited);
            // A New File of this run does not overwrite it.
            window->findChild<QAction*>("mnuNewFile")->trigger();
            find<QPushButton>("cmdNewSegs")->click();
            ASSERT_TRUE(window->session().isUnnamed());
            EXPECT_EQ(Bytes(waiting("New.LM2")), edited);
        }
        boxes.defaultAnswer = MessageAnswer::No;  // "Save changes?" on leaving
        window->close();
        boxes.defaultAnswer = MessageAnswer::Ok;
    }
    // The session put off is offered at the next start and can still be opened.
    boxes.answers = {MessageAnswer::Yes};
    start();
    ASSERT_TRUE(recoveryQuestion());
    ASSERT_TRUE(window->session().isUnnamed());
    EXPECT_EQ(window->session().record(1).PitchStart, 600);
}

TEST_F(CrashRecoveryWindowTest, NothingIsOfferedWhenNothingWasLost) {
    const struct {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"the window closed",
         [this] {
             editSaveEdit();
             boxes.defaultAnswer = MessageAnswer::Yes;
             EXPECT_TRUE(window->close());
             boxes.defaultAnswer = MessageAnswer::Ok;
         }},
        {"a crash with no edits since the save",
         [this] {
             start();
             ASSERT_TRUE(window->openSession(FromFsPath(session)));
             crash();
         }},
        {"a crash with an unnamed session nobody edited",
         [this] {
             start();
             window->findChild<QAction*>("mnuNewFile")->trigger();
             find<QPushButton>("cmdNewSegs")->click();
             crash();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.run();
        start();
        EXPECT_FALSE(recoveryQuestion());
        EXPECT_FALSE(fs::exists(home / "Backup.bak"));
        EXPECT_FALSE(fs::exists(home / "Lumetra.run"));
        window->close();
    }
}

TEST_F(CrashRecoveryWindowTest, TemporariesOfAKilledWriterGoAtTheNextStart) {
    editSaveEdit();
    crash();
    const auto temporary = [](const fs::path& path, std::chrono::minutes age) {
        WriteFileAtomic(path, "half a file");
        fs::last_write_time(path, fs::file_time_type::clock::now() - age);
        return path;
    };
    const fs::path inHome = temporary(home / ".lm-abcdefghij.tmp", 0min);
    const fs::path oldBeside = temporary(ToFsPath(dir.filePath(".lm-oldoldoldo.tmp")), 60min);
    // Another program of ours may be writing beside the session right now.
    const fs::path youngBeside = temporary(ToFsPath(dir.filePath(".lm-youngyoung.tmp")), 0min);
    boxes.answers = {MessageAnswer::Cancel};
    start();
    EXPECT_FALSE(fs::exists(inHome));
    EXPECT_FALSE(fs::exists(oldBeside));
    EXPECT_TRUE(fs::exists(youngBeside));
}

// The path SIGTERM and SIGHUP take: a question about unsaved changes cannot wait for an
// answer, so the edits stay in the file with the backup beside, for the next start.
TEST_F(CrashRecoveryWindowTest,
       EndingBySignalWithUnsavedEditsWritesTheSettingsAndLeavesTheRecovery) {
    editSaveEdit();
    fs::remove(home / kConfigFileName);
    window->endBySignal();
    EXPECT_TRUE(boxes.asked.isEmpty());
    EXPECT_TRUE(fs::exists(home / kConfigFileName));
    EXPECT_FALSE(fs::exists(home / "Lumetra.lock"));
    EXPECT_EQ(Bytes(session), edited);
    EXPECT_EQ(Bytes(home / "Backup.bak"), saved);
    window->close();  // the window goes as the program ends; nothing more happens

    boxes.answers = {MessageAnswer::No};
    start();
    ASSERT_TRUE(recoveryQuestion());
    EXPECT_EQ(Bytes(session), saved);
}

TEST_F(CrashRecoveryWindowTest, EndingBySignalWithNothingUnsavedIsAnOrdinaryExit) {
    start();
    ASSERT_TRUE(window->openSession(FromFsPath(session)));
    const std::string before = Bytes(session);
    window->endBySignal();
    EXPECT_TRUE(boxes.asked.isEmpty());
    EXPECT_EQ(Bytes(session), before);
    for (const char* gone : {"Backup.bak", "Lumetra.run", "Lumetra.lock"})
        EXPECT_FALSE(fs::exists(home / gone)) << gone;
}

TEST(EndSignalsTest, SigtermAndSighupReachTheEventLoop) {
    for (int number : {SIGTERM, SIGHUP}) {
        EndSignals ending;
        QSignalSpy received(&ending, &EndSignals::received);
        ASSERT_EQ(std::raise(number), 0);  // caught, so the test goes on
        ASSERT_TRUE(received.wait(10000));
        EXPECT_EQ(received.first().first().toInt(), number);
    }
}

// The real program in a child process, ended from outside.
class EditorProcess {
public:
    EditorProcess(const fs::path& home, const fs::path& session) {
        std::vector<std::string> args{LUMETRA_EDITOR, "--home", home.string(), session.string()};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env{"QT_QPA_PLATFORM=offscreen"};
        for (char** e = environ; *e; ++e)
            if (!std::string_view(*e).starts_with("QT_QPA_PLATFORM=")) env.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, LUMETRA_EDITOR, &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~EditorProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // Polls until `file` exists: the editor writes it once it has the session open.
    static bool waitFor(const fs::path& file) {
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (!fs::exists(file) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(20ms);
        return fs::exists(file);
    }
    // Sends the signal and returns how the program ended (128 + the signal that ended it).
    std::optional<int> end(int number) {
        ::kill(pid_, number);
        const auto limit = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < limit) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

TEST_F(CrashRecoveryWindowTest, AKilledEditorLeavesBothVersionsAndTheNextStartOffersThem) {
    const std::string asSaved = Bytes(session);
    EditorProcess editor(home, session);
    ASSERT_TRUE(editor.started());
    ASSERT_TRUE(EditorProcess::waitFor(home / kRunMarkerFileName));
    // An edit as the editor makes it: one record written in place.
    {
        RecordFile file(session, RecordFile::Mode::OpenExisting);
        SegmentRecord first = file.read(1);
        first.PitchStart = 500;
        file.write(1, first);
    }
    const std::string withEdit = Bytes(session);
    ASSERT_EQ(editor.end(SIGKILL), 128 + SIGKILL);

    boxes.answers = {MessageAnswer::Cancel};
    start();
    ASSERT_TRUE(recoveryQuestion());
    EXPECT_EQ(Bytes(session), withEdit);
    EXPECT_EQ(Bytes(waiting("Backup.bak")), asSaved);
    EXPECT_TRUE(window->close());

    boxes.answers = {MessageAnswer::No};
    start();
    ASSERT_TRUE(recoveryQuestion());
    EXPECT_EQ(Bytes(session), asSaved);
}

TEST_F(CrashRecoveryWindowTest, SigtermEndsTheEditorWithItsSettingsWrittenAndNothingLost) {
    const std::string before = Bytes(session);
    EditorProcess editor(home, session);
    ASSERT_TRUE(editor.started());
    ASSERT_TRUE(EditorProcess::waitFor(home / kRunMarkerFileName));
    fs::remove(home / kConfigFileName);
    EXPECT_EQ(editor.end(SIGTERM), 128 + SIGTERM);
    AppConfig read = BuiltInConfig('.');
    EXPECT_EQ(ReadConfigText(Bytes(home / kConfigFileName), {15360, 11520}, read),
              ConfigRead::Read);
    EXPECT_EQ(Bytes(session), before);
    for (const char* gone : {"Backup.bak", "Lumetra.run", "Lumetra.lock"})
        EXPECT_FALSE(fs::exists(home / gone)) << gone;
}

}  // namespace
}  // namespace lumetra::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The open session's file failing under the window: a full disk that keeps declined edits
// from being undone, another program truncating the file or putting another file in its
// place. The window never crashes, loses nothing silently and tells the user.
#include <QApplication>
#include <QDir>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <QMetaObject>
#include <filesystem>
#include <gtest/gtest.h>

#include "common/core/file_calls.h"
#include "common/core/file_error.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "support/editor_window_fixture.h"
#include "support/numbered_session.h"
#include "support/tiny_file_system.h"

namespace lumetra::test {
namespace {

namespace fs = std::filesystem;

std::vector<SegmentRecord> Session(int count, std::int16_t pitch = 100) {
    return test::NumberedSession(count, [&](SegmentRecord& r) { r.PitchStart = pitch; });
}

std::string Bytes(const fs::path& path) { return ReadWholeFile(path, 1 << 20); }

class SessionFileFaultTest : public EditorWindowTest {
protected:
    // Opens a session of `count` records as File > Open does.
    void open(const QString& name, int count) {
        WriteSession(file(name), Session(count));
        ASSERT_TRUE(window->openSession(dir.filePath(name)));
        boxes.asked.clear();
    }
    // A menu command as the event loop delivers it, so that what escapes it meets the
    // application's guard as a click on the menu would.
    void triggerQueued(const char* name) {
        QMetaObject::invokeMethod(action(name), &QAction::trigger, Qt::QueuedConnection);
        settle();
    }
    // Lets queued reports and questions run.
    static void settle() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    QStringList titles() const {
        QStringList out;
        for (const MessageRequest& r : boxes.asked) out << r.title;
        return out;
    }
};

TEST_F(SessionFileFaultTest, DeclinedEditsThatCannotBeUndoneKeepTheSessionTheBackupAndTheWindow) {
    TinyFileSystem tiny(file("tiny"));
    if (!tiny.mounted()) GTEST_SKIP() << "mounting a small file system needs root";
    open("tiny/Relax.LM2", 3);
    const std::string asOpened = Bytes(file("tiny/Relax.LM2"));
    typeField(5, "400");
    clickRow(1);  // the edit goes into the file
    ASSERT_TRUE(window->session().dataChanged());
    tiny.fill();

    boxes.answers = {MessageAnswer::No};
    action("mnuCloseFile")->trigger();
    ASSERT_EQ(titles(), (QStringList{"Close File", "Close File"}));
    EXPECT_EQ(boxes.asked[1].lines,
              (QStringList{"The session could not be returned to its last saved state:",
                           "No space left on device", "It stays open with your changes."}));
    ASSERT_TRUE(window->session().isOpen());
    EXPECT_TRUE(window->session().dataChanged());
    clickRow(2);
    clickRow(0);
    EXPECT_EQ(window->session().record(1).PitchStart, 400);

    // Leaving asks again and stays while the edits cannot be undone.
    boxes.asked.clear();
    boxes.answers = {MessageAnswer::No};
    EXPECT_FALSE(window->close());
    EXPECT_EQ(titles(), (QStringList{"Close File", "Close File"}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(fs::exists(homeFile("Backup.bak")));

    // With room again the declined edits go.
    fs::remove(file("tiny/filler"));
    boxes.answers = {MessageAnswer::No};
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->session().isOpen());
    EXPECT_EQ(Bytes(file("tiny/Relax.LM2")), asOpened);
}

// The window holds the session, so a file cut short by another program loses nothing: the
// next edit asks which version wins, and No writes the session as shown back over it.
TEST_F(SessionFileFaultTest, ASessionFileTruncatedByAnotherProgramIsWrittenBackWhenTheUserSaysSo) {
    open("Relax.LM2", 5);
    const std::vector<SegmentRecord> shown = window->session().records();
    fs::resize_file(file("Relax.LM2"), 0);
    boxes.answers = {MessageAnswer::No};
    clickRow(1);
    settle();
    EXPECT_EQ(titles(), QStringList{"Session file changed"});
    ASSERT_TRUE(window->session().isOpen());
    EXPECT_EQ(window->session().totalRecords(), 5);
    EXPECT_EQ(ReadSession(file("Relax.LM2")), shown);
    // The window goes on working.
    clickRow(2);
    EXPECT_TRUE(window->session().isOpen());
    EXPECT_EQ(titles(), QStringList{"Session file changed"});
}

TEST_F(SessionFileFaultTest, AnEditAfterAnotherProgramReplacedTheFileAsksWhichVersionWins) {
    open("Relax.LM2", 3);
    const auto replace = [&] {
        WriteSession(file("Other.LM2"), Session(5, 250));
        fs::rename(file("Other.LM2"), file("Relax.LM2"));  // as lumetra-tool recode does
    };

    // No: the window's session, with the edit made before, goes over the other file.
    typeField(5, "400");
    clickRow(1);
    replace();
    boxes.answers = {MessageAnswer::No};
    typeField(5, "500");
    clickRow(2);  // storing row 2 meets the other file
    settle();
    ASSERT_EQ(titles(), QStringList{"Session file changed"});
    EXPECT_EQ(boxes.asked[0].buttons, MessageButtons::YesNo);
    std::vector<SegmentRecord> inFile = ReadSession(file("Relax.LM2"));
    ASSERT_EQ(inFile.size(), 3u);
    EXPECT_EQ(inFile[0].PitchStart, 400);
    clickRow(1);  // the edit held back goes in now
    clickRow(0);
    EXPECT_EQ(ReadSession(file("Relax.LM2"))[1].PitchStart, 500);

    // Yes: the other file is loaded; Save never touches it without asking.
    replace();
    boxes.asked.clear();
    boxes.answers = {MessageAnswer::Yes};
    triggerQueued("mnuSaveFile");
    EXPECT_EQ(titles(), QStringList{"Session file changed"});
    ASSERT_TRUE(window->session().isOpen());
    EXPECT_EQ(window->session().totalRecords(), 5);
    EXPECT_EQ(window->session().record(1).PitchStart, 250);
    EXPECT_EQ(ReadSession(file("Relax.LM2")).size(), 5u);
}

// The system's calls, with the writes and opens for writing that a rule picks failing.
class FailingFileCalls : public SystemFileCalls {
public:
    // Opens for writing of a path under `folder` fail with `error`.
    fs::path failOpensUnder;
    int openError = 0;
    // Writes to files created under `folder` fail with `error` (a full disk).
    fs::path failWritesUnder;
    int writeError = 0;

    int open(const char* path, int flags, mode_t mode) override {
        const bool writing = (flags & O_ACCMODE) != O_RDONLY;
        if (writing && !failOpensUnder.empty() && Under(path, failOpensUnder)) {
            errno = openError;
            return -1;
        }
        const int fd = SystemFileCalls::open(path, flags, mode);
        if (fd >= 0 && (flags & O_CREAT) && !failWritesUnder.empty() &&
            Under(path, failWritesUnder))
            failing_.push_back(fd);
        return fd;
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        if (std::find(failing_.begin(), failing_.end(), fd) != failing_.end()) {
            errno = writeError;
            return -1;
        }
        return SystemFileCalls::write(fd, data, size);
    }
    int close(int fd) override {
        failing_.erase(std::remove(failing_.begin(), failing_.end(), fd), failing_.end());
        return SystemFileCalls::close(fd);
    }

private:
    static bool Under(const char* path, const fs::path& folder) {
        return fs::path(path).parent_path() == folder;
    }
    std::vector<int> failing_;
};

// The user is told which file is read-only, whether the system refuses the opening (an
// ordinary user) or the program does (root, who may write anything).
TEST_F(SessionFileFaultTest, OpeningAReadOnlySessionNamesTheFileAndSaysItIsReadOnly) {
    for (const bool systemRefuses : {false, true}) {
        SCOPED_TRACE(systemRefuses ? "the system refuses" : "the program refuses");
        fs::remove(file("Locked.LM2"));
        WriteSession(file("Locked.LM2"), Session(2));
        fs::permissions(file("Locked.LM2"),
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        FailingFileCalls calls;
        if (systemRefuses) {
            calls.failOpensUnder = file("Locked.LM2").parent_path();
            calls.openError = EACCES;
        }
        ScopedFileCalls scoped(calls);
        boxes.asked.clear();
        EXPECT_FALSE(window->openSession(dir.filePath("Locked.LM2")));
        ASSERT_EQ(boxes.asked.size(), 1);
        EXPECT_EQ(boxes.asked[0].lines,
                  (QStringList{QDir::toNativeSeparators(dir.filePath("Locked.LM2")),
                               "The file is read-only"}));
        EXPECT_FALSE(window->session().isOpen());
    }
}

TEST_F(SessionFileFaultTest, SaveOnAFullHomeFolderSaysTheBackupCouldNotBeWritten) {
    open("Relax.LM2", 3);
    typeField(5, "400");
    clickRow(1);
    FailingFileCalls calls;
    calls.failWritesUnder = homeFile("Backup.bak").parent_path();
    calls.writeError = ENOSPC;
    {
        ScopedFileCalls scoped(calls);
        action("mnuSaveFile")->trigger();
    }
    ASSERT_EQ(titles(), QStringList{"Save File"});
    const QString backup = QDir::toNativeSeparators(FromFsPath(homeFile("Backup.bak")));
    EXPECT_EQ(boxes.asked[0].lines.value(0),
              QStringLiteral("%1 was saved, but its backup %2 could not be written:")
                  .arg(QDir::toNativeSeparators(dir.filePath("Relax.LM2")), backup));
    EXPECT_EQ(boxes.asked[0].lines.value(1), "No space left on device");
    // The session itself is saved.
    EXPECT_EQ(ReadSession(file("Relax.LM2"))[0].PitchStart, 400);
}

}  // namespace
}  // namespace lumetra::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The one writer of whole files: the order of its system calls, second writers, planted
// links, symbolic and hard links, permissions and owners, long names.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <functional>
#include <thread>

#include "album/core/album_file.h"
#include "common/core/file_error.h"
#include "editor/core/random_prefs.h"
#include "app/core/config_file.h"
#include "session/core/legacy_session.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "session/core/session_document.h"
#include "sound/core/sound_file.h"
#include "support/numbered_session.h"
#include "support/recording_file_calls.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

std::vector<SegmentRecord> Session(int count, float frequency = 4.0f) {
    // Setting the frequency makes sessions of the same length differ in their bytes.
    return test::NumberedSession(count, [&](SegmentRecord& r) { r.Ch1FreqStart = frequency; });
}

std::string Bytes(const fs::path& path) {
    // Reads the file with a cap of 1 << 24 bytes, which is 16 MiB.
    return ReadWholeFile(path, 1 << 24);
}

// Returns the FileError's text, or "" if the write succeeded. Exceptions of other types are not
// caught.
std::string ErrorOf(const std::function<void()>& write) {
    try {
        write();
    } catch (const FileError& e) {
        return e.what();
    }
    return "";
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // The names are sorted so they can be compared with an exact list, where a leftover temporary
    // file would show up.
    std::sort(names.begin(), names.end());
    return names;
}

class AtomicWriteTest : public ::testing::Test {
protected:
    // Each test gets its own temporary folder.
    testing::TempFolder folder;
};

// Each kind of rewrite, seen through the recorder: every whole-file write is a new file
// created exclusively, written, synced, renamed over the target, then the folder synced.
TEST_F(AtomicWriteTest, EveryKindOfRewriteCreatesWritesSyncsRenamesAndSyncsTheFolder) {
    // The copy and the structure edit read Big.LM2, and the conversion reads Old.lmo.
    WriteSession(folder / "Big.LM2", Session(20));
    WriteFileAtomic(folder / "Old.lmo", std::string(35 * 10, '\x05'));
    const struct {
        const char* name;
        std::function<void(const fs::path&)> write;
    } kinds[] = {
        {"session", [](const fs::path& f) { WriteSession(f / "S.LM2", Session(3)); }},
        {"copy", [](const fs::path& f) { CopyFileAtomic(f / "Big.LM2", f / "Copy.LM2"); }},
        {"structure edit",
         [](const fs::path& f) {
             SessionDocument doc(f / "Backup.bak");
             {
                 // Opening writes its working copy and re-codes in place: no rewrite.
                 SystemFileCalls system;
                 ScopedFileCalls unrecorded(system);
                 doc.open(f / "Big.LM2");
             }
             doc.replaceRecords(Session(5, 9.0f));
         }},
        {"album",
         [](const fs::path& f) {
             WriteAlbum(f / "A.LA2", {"/a/one.LM2", "/a/two.LM2"});
         }},
        {"conversion",
         [](const fs::path& f) { ConvertOldSessionFile(f / "Old.lmo", f / "Old.Lm2"); }},
        {"sound table", [](const fs::path& f) { WriteSoundFile(f / "T.snd", SoundRecord{}); }},
        {"settings",
         [](const fs::path& f) {
             // The settings are written as the text of the built-in configuration, with '.' as the
             // decimal point.
             WriteFileAtomic(f / "Lumetra.In2", WriteConfigText(BuiltInConfig('.')));
         }},
        {"random preferences",
         [](const fs::path& f) { SaveRandomPrefs(f / "RndmPref.da2", RandomPrefs{}); }},
    };
    // The six steps of one whole-file rewrite, in the order they must happen.
    const std::vector<std::string> one{"open-excl", "write",       "fsync",
                                       "rename",    "open-folder", "fsync-folder"};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        testing::RecordingFileCalls recorder;
        {
            ScopedFileCalls seam(recorder);
            kind.write(folder.path());
        }
        const std::vector<std::string> steps = recorder.rewriteSteps();
        ASSERT_FALSE(steps.empty());
        // A kind may rewrite more than one file. Each rewrite must repeat the same six steps in
        // order.
        ASSERT_EQ(steps.size() % one.size(), 0u) << ::testing::PrintToString(steps);
        for (std::size_t i = 0; i < steps.size(); ++i)
            EXPECT_EQ(steps[i], one[i % one.size()]) << i;
    }
}

TEST_F(AtomicWriteTest, SavingSyncsTheEditedSessionFileBeforeTakingTheBackup) {
    WriteSession(folder / "S.LM2", Session(3));
    SessionDocument doc(folder / "Backup.bak");
    doc.open(folder / "S.LM2");
    testing::RecordingFileCalls recorder;
    ScopedFileCalls seam(recorder);
    // The edit goes into the open session file as one pwrite.
    doc.writeRecords({{2, Session(3, 8.0f)[1]}}, true);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"pwrite"});  // an edit alone is not synced
    doc.save();
    ASSERT_GE(recorder.calls.size(), 3u);
    EXPECT_EQ(recorder.calls[1], "fsync");  // the session file itself
    EXPECT_EQ(recorder.calls[2], "open");   // then the backup is read and rewritten
}

// Each step in turn fails with ENOSPC. The error must carry the system's text, the target must
// keep its old bytes and the folder must hold no temporary file.
TEST_F(AtomicWriteTest, AFailingStepKeepsTheOldFileAndLeavesNoTemporary) {
    WriteFileAtomic(folder / "T.LA2", "old");
    // fchmod is among the steps made to fail even though it is not one of the six steps above.
    for (const char* step : {"open-excl", "write", "fsync", "rename", "fchmod"}) {
        SCOPED_TRACE(step);
        testing::RecordingFileCalls recorder;
        recorder.failing = step;
        recorder.failWith = ENOSPC;
        ScopedFileCalls seam(recorder);
        EXPECT_EQ(ErrorOf([&] { WriteFileAtomic(folder / "T.LA2", "new"); }),
                  SystemErrorText(ENOSPC));
        EXPECT_EQ(Bytes(folder / "T.LA2"), "old");
        EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"T.LA2"});
    }
}

TEST_F(AtomicWriteTest, TwoWritersAtOnceLeaveOneWholeFileAndBothSucceed) {
    const fs::path target = folder / "Both.LM2";
    // 1600 and 700 segments make each write long enough that the two threads can overlap.
    const std::string contents[2] = {EncodeSession(Session(1600, 4.0f)),
                                     EncodeSession(Session(700, 9.0f))};
    // 150 rounds give the two writers many chances to race. Both must succeed, and the target must
    // end up holding one writer's whole contents.
    for (int round = 0; round < 150; ++round) {
        std::string errors[2];
        std::thread writers[2];
        for (int w = 0; w < 2; ++w)
            writers[w] = std::thread(
                [&, w] { errors[w] = ErrorOf([&] { WriteFileAtomic(target, contents[w]); }); });
        for (std::thread& t : writers) t.join();
        ASSERT_EQ(errors[0], "") << "round " << round;
        ASSERT_EQ(errors[1], "") << "round " << round;
        const std::string now = Bytes(target);
        ASSERT_TRUE(now == contents[0] || now == contents[1])
            << "round " << round << ": " << now.size() << " bytes";
    }
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"Both.LM2"});
}

TEST_F(AtomicWriteTest, APlantedLinkAtATemporaryNameIsNeverFollowed) {
    const fs::path victim = folder / "victim.txt";
    WriteFileAtomic(victim, "important");
    const fs::path target = folder / "X.LM2";
    WriteSession(target, Session(2));
    // Links at the name a fixed-suffix writer would use, and at a spread of other names.
    fs::create_symlink(victim, folder / "X.LM2.saving");
    for (const char* name : {"X.LM2.tmp", ".X.LM2.swp", "X.LM2~", ".lm-tmp"})
        fs::create_symlink(victim, folder / name);
    // After 20 rewrites the target holds the last one, a session of 3 + 19 = 22 records, and the
    // victim behind every planted link still holds its old text.
    for (int i = 0; i < 20; ++i) WriteSession(target, Session(3 + i));
    EXPECT_EQ(Bytes(victim), "important");
    EXPECT_EQ(ReadSession(target), Session(22));
}

TEST_F(AtomicWriteTest, ASymlinkedTargetIsWrittenThroughItsLink) {
    fs::create_directory(folder / "real");
    WriteFileAtomic(folder / "real" / "S.LM2", "old");
    // The relative link resolves from the folder that holds the link.
    fs::create_symlink("real/S.LM2", folder / "link.LM2");
    fs::create_symlink(folder / "link.LM2", folder / "link2.LM2");  // a link to a link
    WriteFileAtomic(folder / "link2.LM2", "new");
    EXPECT_TRUE(fs::is_symlink(folder / "link.LM2"));
    EXPECT_TRUE(fs::is_symlink(folder / "link2.LM2"));
    // The file at the end of the chain of links is replaced, and both links are still links
    // afterwards.
    EXPECT_EQ(Bytes(folder / "real" / "S.LM2"), "new");
    // No temporary file is left next to the real file.
    EXPECT_EQ(Names(folder / "real"), std::vector<std::string>{"S.LM2"});
}

// As the kernel's protected-symlinks rule has it: in a sticky world-writable folder only the
// user's own links, or links of the folder's owner, are followed.
TEST_F(AtomicWriteTest, ALinkAnotherUserPlantedInASharedFolderIsNotFollowed) {
    const passwd* nobody = ::getpwnam("nobody");
    // Setting the owners of the folder and the link needs root, so the test is skipped otherwise.
    if (::geteuid() != 0 || !nobody) GTEST_SKIP() << "needs root and the user 'nobody'";
    const uid_t me = ::geteuid();
    const uid_t other = nobody->pw_uid;
    const struct {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    } cases[] = {
        {"planted in a sticky shared folder", 01777, me, other, false},
        {"own link in a sticky shared folder", 01777, me, me, true},
        {"planted by the folder's owner", 01777, other, other, true},
        {"planted in a shared folder without the sticky bit", 0777, me, other, true},
        {"planted in a sticky folder only its group may write", 01775, me, other, true},
    };
    const fs::path victim = folder / "victim.LM2";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileAtomic(victim, "theirs");
        const fs::path shared = folder / "shared";
        fs::create_directory(shared);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, static_cast<gid_t>(-1)), 0);
        const fs::path link = shared / "S.LM2";
        fs::create_symlink(victim, link);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, static_cast<gid_t>(-1)), 0);
        // A refused link gives kPlantedLinkText and leaves the victim untouched. Either way the
        // link itself stays in place.
        EXPECT_EQ(ErrorOf([&] { WriteFileAtomic(link, "mine"); }),
                  c.followed ? "" : kPlantedLinkText);
        EXPECT_EQ(Bytes(victim), c.followed ? "mine" : "theirs");
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(Names(shared), std::vector<std::string>{"S.LM2"});
        // The shared folder is removed so that the next case creates it again with its own mode
        // and owner.
        fs::remove_all(shared);
    }
}

TEST_F(AtomicWriteTest, ModeIsKeptAndReadOnlyFilesAreRefused) {
    const fs::path file = folder / "S.LM2";
    // Each mode set on the old file must be carried over to the rewritten one, 0604 included.
    for (mode_t mode : {0640, 0600, 0664, 0604}) {
        WriteFileAtomic(file, "old");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        WriteFileAtomic(file, "new");
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode);
        EXPECT_EQ(Bytes(file), "new");
    }
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    EXPECT_EQ(ErrorOf([&] { WriteFileAtomic(file, "newer"); }), "The file is read-only");
    // Opening an existing record file is refused for a read-only file, just as a whole-file write
    // is.
    EXPECT_EQ(ErrorOf([&] { RecordFile(file, RecordFile::Mode::OpenExisting); }),
              "The file is read-only");
    EXPECT_EQ(Bytes(file), "new");
}

TEST_F(AtomicWriteTest, OpeningRewritesASessionOnlyWhenItsBytesChangeAndKeepsItsMode) {
    const fs::path file = folder / "S.LM2";
    const auto inode = [&] {
        struct stat info {};
        EXPECT_EQ(::stat(file.c_str(), &info), 0);
        return std::pair(info.st_ino, info.st_mode & 07777);
    };
    WriteSession(file, Session(3));  // already coded as the editor codes it
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    // The inode number and the mode are kept so the test can tell whether the file was replaced.
    const auto before = inode();
    // The bytes already match the coding, so opening leaves the same inode in place.
    SessionDocument(folder / "Backup.bak").open(file);
    EXPECT_EQ(inode(), before);  // not replaced

    std::vector<SegmentRecord> stale = Session(3);
    stale[1].Ch1FreqStart = 11.0f;  // device bytes that no longer match the fields
    WriteSession(file, stale);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const std::string staleBytes = Bytes(file);
    SessionDocument(folder / "Backup.bak").open(file);
    // Stale device bytes are re-coded on opening, and the file keeps its 0640 mode.
    EXPECT_NE(Bytes(file), staleBytes);  // re-coded
    EXPECT_EQ(inode().second, 0640u);

    WriteSession(file, stale);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    // A read-only stale file is refused and left with its bytes and mode unchanged.
    EXPECT_EQ(ErrorOf([&] { SessionDocument(folder / "Backup.bak").open(file); }),
              "The file is read-only");
    EXPECT_EQ(Bytes(file), staleBytes);
    EXPECT_EQ(inode().second, 0444u);
}

TEST_F(AtomicWriteTest, RootRewritingAnotherUsersFileKeepsItsOwner) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody) GTEST_SKIP() << "needs root and the user 'nobody'";
    const fs::path file = folder / "Theirs.LM2";
    WriteSession(file, Session(2));
    ASSERT_EQ(::chown(file.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    WriteSession(file, Session(4));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // Root's rewrite keeps the other user as owner, with that user's group and the 0600 mode.
    EXPECT_EQ(info.st_uid, nobody->pw_uid);
    EXPECT_EQ(info.st_gid, nobody->pw_gid);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(ReadSession(file), Session(4));
}

TEST_F(AtomicWriteTest, AFileWithOtherHardLinksIsRefusedAndKeepsThem) {
    const fs::path file = folder / "S.LM2";
    WriteSession(file, Session(2));
    fs::create_hard_link(file, folder / "Other.LM2");
    const std::string refused = "The file has other hard links; rewriting it would split them";
    // Replacing the file would leave Other.LM2 pointing at the old contents, so both whole writes
    // and opening the existing file are refused.
    EXPECT_EQ(ErrorOf([&] { WriteSession(file, Session(3)); }), refused);
    EXPECT_EQ(ErrorOf([&] { RecordFile(file, RecordFile::Mode::OpenExisting); }), refused);
    EXPECT_EQ(fs::hard_link_count(file), 2u);
    // The other link still holds the 2-record session.
    EXPECT_EQ(ReadSession(folder / "Other.LM2"), Session(2));
}

TEST_F(AtomicWriteTest, NamesOfTheLongestLegalLengthsAreWritten) {
    // 255 bytes is the usual longest file name on Linux. Each name is written twice, so a rewrite
    // of an existing file must succeed at every length too.
    for (std::size_t length : {251, 252, 253, 254, 255}) {
        SCOPED_TRACE(length);
        const fs::path file = folder / (std::string(length - 4, 'n') + ".LM2");
        WriteSession(file, Session(1));
        WriteSession(file, Session(2));
        EXPECT_EQ(ReadSession(file), Session(2));
        fs::remove(file);
    }
}

TEST_F(AtomicWriteTest, OnlyRegularFilesAreRewritten) {
    ASSERT_EQ(::mkfifo((folder / "pipe.LM2").c_str(), 0644), 0);
    // A FIFO is refused and stays a FIFO.
    EXPECT_EQ(ErrorOf([&] { WriteSession(folder / "pipe.LM2", Session(1)); }),
              "Not a regular file");
    EXPECT_TRUE(fs::is_fifo(folder / "pipe.LM2"));
}

}  // namespace
}  // namespace lumetra

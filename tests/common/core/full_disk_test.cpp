// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of file the program writes, onto a full disk: the write fails with the
// system's reason, the old file keeps its bytes and no partial file is left behind.
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "album/core/album_file.h"
#include "common/core/file_error.h"
#include "editor/core/random_prefs.h"
#include "app/core/config_file.h"
#include "session/core/legacy_session.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "session/core/session_document.h"
#include "sound/core/sound_file.h"
#include "support/tiny_file_system.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

// Records are numbered 1..count into an int16 field and then passed through RecodeSession.
std::vector<SegmentRecord> Session(int count) {
    std::vector<SegmentRecord> records(count, DefaultSegment('.'));
    for (int n = 1; n <= count; ++n) records[n - 1].SegNum = static_cast<std::int16_t>(n);
    RecodeSession(records);
    return records;
}

// The write gets two paths: the roomy folder for inputs and backups, and the target inside the
// full file system.
struct WriteKind {
    const char* name;
    const char* target;  // in the full file system, holding older bytes
    std::function<void(const fs::path& outside, const fs::path& target)> write;
};

TEST(FullDisk, EveryKindOfWriteFailsCleanlyAndKeepsTheOldFile) {
    const fs::path outside = fs::temp_directory_path() / ("lumetra-full-" + std::to_string(::getpid()));
    fs::create_directories(outside);
    auto tiny = std::make_unique<test::TinyFileSystem>(outside / "tiny");
    // GTEST_SKIP returns from the test, so the folder is removed first.
    if (!tiny->mounted()) {
        fs::remove_all(outside);
        GTEST_SKIP() << "mounting a small file system needs root";
    }
    // The inputs live outside the small file system, so they can still be read while it is full.
    WriteSession(outside / "Big.LM2", Session(1600));
    WriteFileAtomic(outside / "Old.lmo", std::string(35 * 100, '\x05'));

    const WriteKind kinds[] = {
        {"structure edit", "S.LM2",
         [](const fs::path& outside, const fs::path& target) {
             // The backup file also goes outside, so only the write to the target can run out of
             // space.
             SessionDocument doc(outside / "Backup.bak");
             doc.open(target);
             doc.replaceRecords(Session(1600));
         }},
        {"save as", "S.LM2",
         [](const fs::path& outside, const fs::path& target) {
             SessionDocument doc(outside / "Backup.bak");
             doc.open(outside / "Big.LM2");
             doc.saveAs(target);
         }},
        {"album", "A.LA2",
         [](const fs::path&, const fs::path& target) {
             WriteAlbum(target, std::vector<std::string>(kMaxAlbumSessions, "/a/session.LM2"));
         }},
        {"conversion", "Old.Lm2",
         [](const fs::path& outside, const fs::path& target) { ConvertOldSessionFile(outside / "Old.lmo", target); }},
        {"sound table", "T.snd", [](const fs::path&, const fs::path& target) { WriteSoundFile(target, SoundRecord{}); }},
        {"settings", "Lumetra.In2",
         [](const fs::path&, const fs::path& target) { WriteFileAtomic(target, WriteConfigText(BuiltInConfig('.'))); }},
        {"random preferences", "RndmPref.da2",
         [](const fs::path&, const fs::path& target) { SaveRandomPrefs(target, RandomPrefs{}); }},
    };
    const fs::path full = outside / "tiny";
    for (const WriteKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // The small file system is emptied before each kind, so leftovers from the previous kind
        // cannot be counted against this one.
        for (const auto& entry : fs::directory_iterator(full)) fs::remove_all(entry.path());
        WriteSession(full / kind.target, Session(1));  // older bytes of the right size for a session
        const std::string before = ReadWholeFile(full / kind.target, 1 << 20);
        // After fill, the only new entry is "filler", as the expected listing below assumes.
        tiny->fill();
        try {
            kind.write(outside, full / kind.target);
            // Reaching this line means the write returned without throwing FileError.
            ADD_FAILURE() << "the write reported success on a full disk";
        } catch (const FileError& e) {
            // The error text must carry the system's own reason for ENOSPC.
            EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadWholeFile(full / kind.target, 1 << 20), before);
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(full)) left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        // Exactly the target and the filler may remain, so any temporary or partial file left by
        // the write fails here.
        std::vector<std::string> expected{kind.target, "filler"};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(left, expected);
    }
    // The small file system object is destroyed before the folder that holds it is removed.
    tiny.reset();
    fs::remove_all(outside);
}

}  // namespace
}  // namespace lumetra

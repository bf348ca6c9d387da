// SPDX-License-Identifier: GPL-3.0-or-later
#include <fstream>
#include <gtest/gtest.h>

#include "album/core/album_sessions.h"
#include "common/core/file_error.h"
#include "session/core/record_file.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

// A session as a careless writer left it: numbers, marks and device bytes out of date.
std::vector<SegmentRecord> StaleSession(int regular) {
    // Each record gets a wrong SegNum, a stray last mark and TimeCode 1, so every rederived field
    // can be seen to change.
    std::vector<SegmentRecord> records;
    for (int i = 0; i < regular; ++i) {
        SegmentRecord r = DefaultSegment('.');
        r.SegNum = 40;
        r.OptFlagsA = 0x80 | 0x20;  // a stray last mark and soft on
        r.TimeCode = 1;
        records.push_back(r);
    }
    return records;
}

SegmentRecord Supplemental() {
    SegmentRecord r;
    // The KindFlags value used here for a record whose OptFlagsA and TimeCode must come through
    // rederiving unchanged.
    r.KindFlags = 0x60;
    r.OptFlagsA = 0x9A;  // parameters of the special kind, not flags
    r.TimeCode = 77;
    return r;
}

TEST(RederiveSessionForUpload, NumbersMarksAndDeviceBytes) {
    std::vector<SegmentRecord> records = StaleSession(3);
    // Placed at index 1, between regular records, so the numbering has to count it: SegNum then
    // runs 1 to 4.
    records.insert(records.begin() + 1, Supplemental());
    RederiveSessionForUpload(records);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(records[n - 1].SegNum, n);
    EXPECT_EQ(records[0].OptFlagsA, 0x20);  // soft on kept, last mark cleared
    EXPECT_EQ(records[2].OptFlagsA, 0x20);
    // Only the final record keeps the 0x80 last mark, on top of soft 0x20, which gives 0xA0.
    EXPECT_EQ(records[3].OptFlagsA, 0xA0);
    // TimeCode counts tenths of a second: a time text of 20 s gives 200.
    EXPECT_EQ(records[0].TimeCode, 200);  // 20 s from the time text
    EXPECT_EQ(records[1].OptFlagsA, 0x9A);  // the special record keeps its parameters
    EXPECT_EQ(records[1].TimeCode, 77);
}

class AlbumSessionsTest : public ::testing::Test {
protected:
    AlbumSessionsTest() {
        // Two valid sessions, a 44-byte all-zero file that fails parsing, and a path left absent.
        WriteSession(good, StaleSession(2));
        WriteSession(alsoGood, StaleSession(1));
        std::ofstream(corrupt, std::ios::binary) << std::string(44, '\0');
    }
    // Reads the whole file, up to 1 MiB.
    std::string Bytes(const fs::path& path) { return ReadWholeFile(path, 1 << 20); }

    testing::TempFolder folder;
    std::string good = (folder / "Good.LM2").string();
    std::string missing = (folder / "Gone.LM2").string();
    std::string corrupt = (folder / "Short.LM2").string();
    std::string alsoGood = (folder / "Also.LM2").string();
    // In this album order the missing and corrupt entries sit at indices 1 and 2.
    std::vector<std::string> album{good, missing, corrupt, alsoGood};
};

TEST_F(AlbumSessionsTest, MissingAndMalformedEntriesAreDroppedWithTheirMessages) {
    const AlbumSessions read = ReadAlbumSessions(album, SessionRewrite::ReadOnly);
    EXPECT_EQ(read.paths, (std::vector<std::string>{good, alsoGood}));
    ASSERT_EQ(read.sessions.size(), 2u);
    EXPECT_EQ(read.sessions[0].size(), 2u);
    // Sessions are kept as device bytes; byte 7 of the second segment carries the rederived last
    // mark.
    EXPECT_EQ(read.sessions[0][1][7], 0xA0);  // the last segment's mark
    ASSERT_EQ(read.dropped.size(), 2u);
    // The dropped index is the entry's position in the album, not its position among the kept
    // sessions.
    EXPECT_EQ(read.dropped[0].index, 1u);
    EXPECT_EQ(read.dropped[0].message,
              (MessageBoxText{"Error Reading File!", {missing + " was not found", "and will not be used!"}}));
    EXPECT_EQ(read.dropped[1].index, 2u);
    EXPECT_EQ(read.dropped[1].message,
              (MessageBoxText{"Error Reading File!", {corrupt + " has improper format", "and will not be used!"}}));
}

TEST_F(AlbumSessionsTest, OnlyTheEditorsUploadRewritesTheSessions) {
    const std::string before = Bytes(good);
    const AlbumSessions readOnly = ReadAlbumSessions(album, SessionRewrite::ReadOnly);
    // ReadOnly leaves the file's bytes exactly as they were.
    EXPECT_EQ(Bytes(good), before);

    const AlbumSessions inPlace = ReadAlbumSessions(album, SessionRewrite::InPlace);
    // Both modes give the same device bytes; InPlace also writes the rederived records back.
    EXPECT_EQ(inPlace.sessions, readOnly.sessions);
    const std::vector<SegmentRecord> rewritten = ReadSession(good);
    // The file on disk now holds the renumbered segments.
    EXPECT_EQ(rewritten[0].SegNum, 1);
    EXPECT_EQ(rewritten[1].SegNum, 2);
    EXPECT_EQ(rewritten[1].deviceCode(), inPlace.sessions[0][1]);
    // A file that failed parsing is never rewritten.
    EXPECT_EQ(Bytes(corrupt), std::string(44, '\0'));
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

#include "session/core/record_file.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

// Records differ in number and channel 1 start frequency, so a mix-up of positions shows in
// equality checks.
SegmentRecord Numbered(int n) {
    SegmentRecord r = DefaultSegment('.');
    r.SegNum = static_cast<std::int16_t>(n);
    r.Ch1FreqStart = static_cast<float>(n) + 0.5f;
    return r;
}

// Reads up to 1 MiB, far more than the few records these tests write.
std::string FileBytes(const fs::path& path) { return ReadWholeFile(path, 1 << 20); }

void PutFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class RecordFileTest : public ::testing::Test {
protected:
    testing::TempFolder folder;
    fs::path session = folder / "Test.LM2";
};

// A record is 45 bytes. A session must be a nonzero multiple of that, so 90 bytes and 1600 records
// pass while 44, 46 and 89 bytes fail.
TEST(SessionLength, OnlyWholeNonEmptyRecordsAreASession) {
    const struct {
        std::uintmax_t bytes;
        bool valid;
    } cases[] = {{0, false}, {44, false}, {45, true}, {46, false}, {89, false}, {90, true},
                 {1600 * 45, true}};
    for (const auto& c : cases) EXPECT_EQ(IsValidSessionLength(c.bytes), c.valid) << c.bytes;
}

// The span is half-open over record indices: first up to, but not including, end. Equal input
// gives an empty span.
TEST(DifferingRecords, SpansFromTheFirstToTheLastChangedRecord) {
    const std::string three(3 * kRecordSize, 'a');
    auto with = [&](std::initializer_list<std::size_t> changedBytes) {
        std::string s = three;
        for (std::size_t at : changedBytes) s[at] = 'b';
        return s;
    };
    const struct {
        std::string after;
        std::size_t first, end;
    } cases[] = {
        {three, 0, 0},                                      // nothing changed: an empty span
        {with({0}), 0, 1},                                  // the first byte of the first record
        {with({3 * kRecordSize - 1}), 2, 3},                // the last byte of the last record
        {with({kRecordSize - 1, 2 * kRecordSize}), 0, 3},   // the span takes the records between
        {with({kRecordSize}), 1, 2},
    };
    for (const auto& c : cases) {
        const RecordSpan span = DifferingRecords(three, c.after);
        EXPECT_EQ(span.first, c.first);
        EXPECT_EQ(span.end, c.end);
    }
}

TEST_F(RecordFileTest, ReadSessionRefusesBadLengths) {
    for (std::size_t length : {0, 44, 46, 89}) {
        PutFile(session, std::string(length, '\0'));
        try {
            ReadSession(session);
            ADD_FAILURE() << length << " bytes accepted";
        } catch (const FileError& e) {
            EXPECT_STREQ(e.what(), "Improper file structure or file corrupt.") << length;
        }
    }
}

// A single record makes a 45-byte file and reads back equal to what was written.
TEST_F(RecordFileTest, ReadSessionOfOneRecord) {
    PutFile(session, EncodeSession({Numbered(1)}));
    ASSERT_EQ(fs::file_size(session), 45u);
    std::vector<SegmentRecord> records = ReadSession(session);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], Numbered(1));
}

// A missing file raises a FileError that carries the system's text for ENOENT.
TEST_F(RecordFileTest, ReadSessionOfAMissingFileGivesTheSystemText) {
    try {
        ReadSession(folder / "none.LM2");
        ADD_FAILURE() << "missing file read";
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), SystemErrorText(ENOENT).c_str());
    }
}

// Record numbers start at 1. Writing at count + 1 appends, and writing an existing number
// overwrites it without changing the count.
TEST_F(RecordFileTest, WritesAndReadsRecordsByNumber) {
    RecordFile file(session, RecordFile::Mode::CreateEmpty);
    EXPECT_EQ(file.count(), 0);
    for (int n = 1; n <= 3; ++n) file.write(n, Numbered(n));  // each one appends
    EXPECT_EQ(file.count(), 3);
    // Three records of 45 bytes make 135.
    EXPECT_EQ(file.length(), 135u);
    file.write(2, Numbered(20));
    EXPECT_EQ(file.count(), 3);
    EXPECT_EQ(file.read(1), Numbered(1));
    EXPECT_EQ(file.read(2), Numbered(20));
    EXPECT_EQ(file.read(3), Numbered(3));
    // Written through at once: another reader sees the edit while the file is open.
    EXPECT_EQ(FileBytes(session), EncodeSession({Numbered(1), Numbered(20), Numbered(3)}));
    EXPECT_EQ(file.readAll(), (std::vector<SegmentRecord>{Numbered(1), Numbered(20), Numbered(3)}));
    file.writeAll({Numbered(7), Numbered(8), Numbered(9)});
    EXPECT_EQ(FileBytes(session), EncodeSession({Numbered(7), Numbered(8), Numbered(9)}));
}

// Reads accept only 1 to count. Writes also accept count + 1, so on this two-record file 3 would
// append and only 4 is refused. The file bytes show that refused calls write nothing.
TEST_F(RecordFileTest, RecordNumbersOutsideTheFileThrow) {
    PutFile(session, EncodeSession({Numbered(1), Numbered(2)}));
    RecordFile file(session, RecordFile::Mode::OpenExisting);
    for (int n : {0, -1, 3, 32767}) EXPECT_THROW(file.read(n), FileError) << n;
    for (int n : {0, -1, 4}) EXPECT_THROW(file.write(n, Numbered(9)), FileError) << n;
    EXPECT_EQ(FileBytes(session), EncodeSession({Numbered(1), Numbered(2)}));
}

// A trailing partial record, one extra byte here, is left out of count, read and readAll.
TEST_F(RecordFileTest, APartialLastRecordIsNotCounted) {
    PutFile(session, EncodeSession({Numbered(1)}) + "x");
    RecordFile file(session, RecordFile::Mode::OpenExisting);
    EXPECT_EQ(file.count(), 1);
    EXPECT_THROW(file.read(2), FileError);
    EXPECT_EQ(file.readAll(), std::vector<SegmentRecord>{Numbered(1)});
}

// Another program at work on the open file: every write refuses, and nothing reaches
// either file; the program's own writes never count as a change.
TEST_F(RecordFileTest, AWriteRefusesAFileAnotherProgramReplacedOrChanged) {
    // inPlace marks changes to the very file that is open. Its old content cannot be read back
    // afterwards, so the readAll check runs only for a rename or a deletion.
    const struct {
        const char* change;
        bool inPlace;  // the open file itself changed
        std::function<void(const fs::path&)> apply;
    } cases[] = {
        {"replaced by rename", false,
         [](const fs::path& p) {
             WriteSession(p.string() + ".new", {Numbered(7), Numbered(8)});
             fs::rename(p.string() + ".new", p);
         }},
        {"truncated", true, [](const fs::path& p) { fs::resize_file(p, 0); }},
        {"grown", true, [](const fs::path& p) { fs::resize_file(p, 3 * kRecordSize); }},
        {"rewritten in place, same size", true,
         [](const fs::path& p) {
             PutFile(p, std::string(2 * kRecordSize, '\x11'));
             // The rewrite keeps the size, and the write time is pushed 5 seconds on, so the file
             // differs from what was opened in its time as well as its bytes.
             fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(5));
         }},
        {"deleted", false, [](const fs::path& p) { fs::remove(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        WriteSession(session, {Numbered(1), Numbered(2)});
        RecordFile file(session, RecordFile::Mode::OpenExisting);
        // Both kinds of write happen before the outside change and must not count as one.
        file.write(1, Numbered(5));  // its own writes are no change
        file.writeAll({Numbered(1), Numbered(2)});
        EXPECT_FALSE(file.changedOnDisk());
        c.apply(session);
        EXPECT_TRUE(file.changedOnDisk());
        // A snapshot of the disk, empty when the file is gone, lets the check below prove that the
        // refused writes touched nothing.
        const std::string onDisk = fs::exists(session) ? FileBytes(session) : "";
        EXPECT_THROW(file.write(1, Numbered(9)), FileChangedError);
        EXPECT_THROW(file.writeAll({Numbered(9)}), FileChangedError);
        EXPECT_EQ(fs::exists(session) ? FileBytes(session) : "", onDisk);
        if (!c.inPlace) {
            // The writeAll above left record 1 numbered 1, so this shows the handle still reads
            // the file it opened.
            EXPECT_EQ(file.readAll()[0].SegNum, 1);  // the open file as this program left it
        }
    }
}

// Opening in OpenExisting mode must throw rather than create the file.
TEST_F(RecordFileTest, OpeningAMissingFileThrows) {
    EXPECT_THROW(RecordFile(folder / "none.LM2", RecordFile::Mode::OpenExisting), FileError);
    EXPECT_FALSE(fs::exists(folder / "none.LM2"));
}

// Each test starts with the session holding the two encoded records in old.
class WriteSessionTest : public RecordFileTest {
protected:
    void SetUp() override { PutFile(session, old); }
    void ExpectOnlyTheSessionInFolder() {
        for (const fs::directory_entry& e : fs::directory_iterator(folder.path()))
            EXPECT_EQ(e.path().filename(), "Test.LM2") << "left behind: " << e.path();
    }
    const std::string old = EncodeSession({Numbered(1), Numbered(2)});
    const std::vector<SegmentRecord> fresh{Numbered(5), Numbered(6), Numbered(7)};
};

TEST_F(WriteSessionTest, ReplacesTheFileAndLeavesNoScratchFile) {
    WriteSession(session, fresh);
    EXPECT_EQ(FileBytes(session), EncodeSession(fresh));
    EXPECT_EQ(ReadSession(session), fresh);
    ExpectOnlyTheSessionInFolder();
}

// A non-empty folder stands where the file should go. The replace must fail, the folder must
// survive, and nothing but the two entries may remain.
TEST_F(WriteSessionTest, AFailedReplaceLeavesNoScratchFile) {
    fs::path target = folder / "Sub";
    fs::create_directories(target / "inside");  // a folder cannot be replaced by a file
    EXPECT_THROW(WriteSession(target, fresh), FileError);
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    for (const fs::directory_entry& e : fs::directory_iterator(folder.path()))
        EXPECT_TRUE(e.path().filename() == "Sub" || e.path().filename() == "Test.LM2") << e.path();
}

TEST_F(WriteSessionTest, AReadOnlyFolderKeepsTheOldFile) {
    // The root user can write into a folder without write permission, so the test is skipped for
    // root.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(WriteSession(session, fresh), FileError);
    // Write permission is restored before the checks so the folder can be listed and removed
    // afterwards.
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_EQ(FileBytes(session), old);
    ExpectOnlyTheSessionInFolder();
}

}  // namespace
}  // namespace lumetra

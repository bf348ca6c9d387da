// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <gtest/gtest.h>

#include "session/core/segment_coding.h"
#include "session/core/session_document.h"
#include "support/recording_file_calls.h"
#include "support/temp_folder.h"
#include "support/tiny_file_system.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& p) { return ReadWholeFile(p, 1u << 20); }

SegmentRecord Supplemental() {
    SegmentRecord r = DefaultSegment('.');
    r.setSegTime("SpclSeg");
    r.setDeviceCode({1, 2, 3, 4, 5, 6, 7, 8, 9, 0x60, 11, 12});
    r.SegNum = 9;
    return r;
}

class SessionDocumentTest : public ::testing::Test {
protected:
    // A session file as another program left it: numbering and marks not yet re-coded.
    fs::path writeSession(const std::string& name, std::vector<SegmentRecord> records) {
        fs::path p = dir / name;
        WriteSession(p, records);
        return p;
    }
    void editPitch(int record, std::int16_t pitch) {
        SegmentRecord r = doc.record(record);
        r.PitchStart = pitch;
        doc.writeRecords({{record, r}}, true);
        doc.setDataChanged(true);
    }

    testing::TempFolder dir;
    SessionDocument doc{dir / "Backup.bak"};
};

TEST_F(SessionDocumentTest, OpeningKeepsABackupAndRecodesEveryRecord) {
    fs::path p = writeSession("Relax.LM2", {DefaultSegment('.'), Supplemental()});
    const std::string asFound = Bytes(p);
    doc.open(p);
    EXPECT_TRUE(doc.isOpen());
    EXPECT_EQ(doc.totalRecords(), 2);
    EXPECT_EQ(Bytes(dir / "Backup.bak"), asFound);
    SegmentRecord first = doc.record(1);
    EXPECT_EQ(first.OptFlagsA & kFirstSegmentMarks, kFirstSegmentMarks);
    // The supplemental record keeps its parameter bytes; only its number is rewritten.
    SegmentRecord second = doc.record(2);
    EXPECT_EQ(second.SegNum, 2);
    EXPECT_EQ(second.deviceCode(), Supplemental().deviceCode());
}

TEST_F(SessionDocumentTest, AFileOfTheWrongLengthIsRefusedBeforeTheBackupIsTouched) {
    WriteFileAtomic(dir / "Backup.bak", "previous");
    WriteFileAtomic(dir / "Short.LM2", std::string(44, '\0'));
    EXPECT_THROW(doc.open(dir / "Short.LM2"), FileError);
    EXPECT_FALSE(doc.isOpen());
    EXPECT_EQ(Bytes(dir / "Backup.bak"), "previous");
}

// Opening clears the old backup before writing the new one; the backup file opened as a
// session must not lose its records on the way.
TEST_F(SessionDocumentTest, TheBackupFileItselfOpensWithItsRecords) {
    const fs::path p = writeSession("Backup.bak", {DefaultSegment('.'), Supplemental()});
    doc.open(p);
    ASSERT_EQ(doc.totalRecords(), 2);
    EXPECT_EQ(doc.record(2).deviceCode(), Supplemental().deviceCode());
}

TEST_F(SessionDocumentTest, DecliningAfterASaveReturnsToTheSavedState) {
    doc.open(writeSession("Relax.LM2", std::vector<SegmentRecord>(3, DefaultSegment('.'))));
    editPitch(2, 300);
    doc.save();
    EXPECT_FALSE(doc.dataChanged());
    const std::string saved = Bytes(doc.path());
    editPitch(2, 450);
    doc.closeAndRestoreBackup();
    EXPECT_FALSE(doc.isOpen());
    EXPECT_EQ(Bytes(dir / "Relax.LM2"), saved);
}

// The session lies on a full disk, so the backup cannot be copied back over it.
TEST_F(SessionDocumentTest, AFailedRestoreKeepsTheSessionOpenWithItsEditsAndTheBackup) {
    test::TinyFileSystem tiny(dir / "tiny");
    if (!tiny.mounted()) GTEST_SKIP() << "mounting a small file system needs root";
    doc.open(writeSession("tiny/Relax.LM2", std::vector<SegmentRecord>(3, DefaultSegment('.'))));
    const std::string backup = Bytes(dir / "Backup.bak");
    editPitch(2, 450);
    tiny.fill();
    EXPECT_THROW(doc.closeAndRestoreBackup(), FileError);
    ASSERT_TRUE(doc.isOpen());
    EXPECT_TRUE(doc.dataChanged());
    EXPECT_EQ(doc.totalRecords(), 3);
    EXPECT_EQ(doc.record(2).PitchStart, 450);
    EXPECT_EQ(Bytes(dir / "Backup.bak"), backup);
    doc.close();  // the small disk can only go once nothing on it is open
}

TEST_F(SessionDocumentTest, AFileAnotherProgramReplacedIsNeitherWrittenOverUnaskedNorLost) {
    const fs::path p = writeSession("Relax.LM2", std::vector<SegmentRecord>(3, DefaultSegment('.')));
    doc.open(p);
    editPitch(1, 600);
    writeSession("Other.LM2", {DefaultSegment('.')});
    fs::rename(dir / "Other.LM2", p);  // as lumetra-tool recode replaces a file
    const std::string other = Bytes(p);
    EXPECT_THROW(editPitch(2, 650), FileChangedError);
    EXPECT_THROW(doc.save(), FileChangedError);
    EXPECT_THROW(doc.saveAs(dir / "Focus.LM2"), FileChangedError);
    EXPECT_THROW(doc.replaceRecords({DefaultSegment('.')}), FileChangedError);
    EXPECT_EQ(Bytes(p), other);
    EXPECT_FALSE(fs::exists(dir / "Focus.LM2"));

    // The user chose the session as edited here.
    doc.overwriteChangedFile();
    EXPECT_TRUE(doc.dataChanged());
    ASSERT_EQ(ReadSession(p).size(), 3u);
    EXPECT_EQ(ReadSession(p)[0].PitchStart, 600);
    editPitch(2, 700);  // edits reach the path again
    EXPECT_EQ(ReadSession(p)[1].PitchStart, 700);
}

TEST_F(SessionDocumentTest, SaveAsLeavesTheOldFileAsOpenedAndMovesTheEdits) {
    fs::path old = writeSession("Relax.LM2", std::vector<SegmentRecord>(2, DefaultSegment('.')));
    const std::string asOpened = Bytes(old);
    doc.open(old);
    editPitch(1, 600);
    doc.saveAs(dir / "Focus.LM2");
    EXPECT_EQ(doc.path(), dir / "Focus.LM2");
    EXPECT_FALSE(doc.dataChanged());
    EXPECT_EQ(Bytes(old), asOpened);
    EXPECT_EQ(ReadSession(dir / "Focus.LM2")[0].PitchStart, 600);
    // The backup now guards the new file.
    EXPECT_EQ(Bytes(dir / "Backup.bak"), Bytes(dir / "Focus.LM2"));
}

TEST_F(SessionDocumentTest, AFailedSaveAsKeepsTheSessionOpenWithItsEdits) {
    fs::path old = writeSession("Relax.LM2", std::vector<SegmentRecord>(2, DefaultSegment('.')));
    doc.open(old);
    editPitch(1, 600);
    fs::create_directory(dir / "Taken.LM2");  // a target that cannot be replaced by a file
    EXPECT_THROW(doc.saveAs(dir / "Taken.LM2"), FileError);
    EXPECT_TRUE(doc.isOpen());
    EXPECT_EQ(doc.path(), old);
    EXPECT_TRUE(doc.dataChanged());
    EXPECT_EQ(doc.record(1).PitchStart, 600);
    EXPECT_TRUE(fs::is_directory(dir / "Taken.LM2"));
}

TEST_F(SessionDocumentTest, AStructureEditReplacesTheWholeFileOrNothing) {
    fs::path p = writeSession("Relax.LM2", std::vector<SegmentRecord>(3, DefaultSegment('.')));
    doc.open(p);
    const std::string backup = Bytes(dir / "Backup.bak");
    std::vector<SegmentRecord> shorter(2, DefaultSegment('.'));
    RecodeSession(shorter);
    doc.replaceRecords(shorter);
    EXPECT_TRUE(doc.dataChanged());
    EXPECT_EQ(doc.totalRecords(), 2);
    EXPECT_EQ(ReadSession(p), shorter);
    EXPECT_EQ(Bytes(dir / "Backup.bak"), backup);  // declining to save still returns to the opened state

    // A write that fails (the disk is full) changes nothing.
    doc.setDataChanged(false);
    testing::RecordingFileCalls full;
    full.failing = "write";
    full.failWith = ENOSPC;
    {
        ScopedFileCalls seam(full);
        EXPECT_THROW(doc.replaceRecords(std::vector<SegmentRecord>(5, DefaultSegment('.'))), FileError);
    }
    EXPECT_TRUE(doc.isOpen());
    EXPECT_FALSE(doc.dataChanged());
    EXPECT_EQ(ReadSession(p), shorter);
}

TEST_F(SessionDocumentTest, AnEditInPlaceIsMarkedChangedBeforeItsFirstWrite) {
    fs::path p = writeSession("Relax.LM2", std::vector<SegmentRecord>(3, DefaultSegment('.')));
    doc.open(p);
    std::vector<SegmentRecord> records = doc.records();
    records[0].PitchStart = 11;
    records[2].PitchStart = 33;

    // Rewriting what the file holds (the caller says so) leaves the session unchanged.
    doc.writeRecords({{2, records[1]}}, false);
    EXPECT_FALSE(doc.dataChanged());

    // A write that fails half way still leaves the edit to keep or drop.
    testing::RecordingFileCalls full;
    full.failing = "pwrite";
    full.failWith = ENOSPC;
    {
        ScopedFileCalls seam(full);
        EXPECT_THROW(doc.writeRecords({{1, records[0]}, {3, records[2]}}, true), FileError);
    }
    EXPECT_TRUE(doc.dataChanged());
    EXPECT_NE(doc.record(1).PitchStart, 11);  // held as the file has it

    doc.writeRecords({{1, records[0]}, {3, records[2]}}, true);
    EXPECT_EQ(doc.records(), records);
}

// A range edit reaches the file with one write call, so it lands whole or, when that call
// fails, not at all; the records held stay as the file has them either way.
TEST_F(SessionDocumentTest, ARangeEditIsOneWriteThatLandsWholeOrNotAtAll) {
    const fs::path p =
        writeSession("Relax.LM2", std::vector<SegmentRecord>(400, DefaultSegment('.')));
    doc.open(p);
    const std::string asOpened = Bytes(p);
    std::vector<SegmentRecord> edited = doc.records();
    const std::vector<int> changed{20, 21, 100, 380};
    for (int n : changed) edited[static_cast<std::size_t>(n - 1)].PitchStart = 777;

    testing::RecordingFileCalls failing;
    failing.failing = "pwrite";
    failing.failWith = EIO;
    {
        ScopedFileCalls seam(failing);
        EXPECT_THROW(doc.writeChanged(edited, changed), FileError);
    }
    EXPECT_EQ(failing.calls, std::vector<std::string>{"pwrite"});
    EXPECT_EQ(Bytes(p), asOpened);
    EXPECT_EQ(EncodeSession(doc.records()), asOpened);

    testing::RecordingFileCalls recorder;
    {
        ScopedFileCalls seam(recorder);
        doc.writeChanged(edited, changed);
    }
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"pwrite"});
    EXPECT_EQ(doc.records(), edited);
    EXPECT_EQ(ReadSession(p), edited);
}

TEST_F(SessionDocumentTest, TheRunningTimesFollowEveryEdit) {
    std::vector<SegmentRecord> records(6, DefaultSegment('.'));
    records[3].KindFlags = 0x60;  // a supplemental segment plays no time
    doc.open(writeSession("Relax.LM2", records));
    const auto expectSums = [&](const char* after) {
        long long sum = 0;
        EXPECT_EQ(doc.tenthsThrough(0), 0) << after;
        for (int n = 1; n <= doc.totalRecords(); ++n) {
            sum += DeviceTenths(doc.record(n));
            EXPECT_EQ(doc.tenthsThrough(n), sum) << after << " through " << n;
        }
        EXPECT_EQ(doc.tenthsThrough(doc.totalRecords() + 5), sum) << after;
    };
    expectSums("opening");
    SegmentRecord longer = doc.record(2);
    longer.TimeCode = 250;
    longer.CodeBits = 3;
    doc.writeRecords({{2, longer}, {5, longer}}, true);
    expectSums("an edit in place");
    doc.replaceRecords({longer, DefaultSegment('.')});
    expectSums("a structure edit");
    EXPECT_EQ(doc.tenthsThrough(1), DeviceTenths(longer));
}

TEST_F(SessionDocumentTest, NewSessionsAreNumberedCopiesOfTheTemplate) {
    fs::path templ = writeSession("New.New", {DefaultSegment(',')});
    CreateSessionFromTemplate(templ, dir / "New.LM2", 3);
    std::vector<SegmentRecord> made = ReadSession(dir / "New.LM2");
    ASSERT_EQ(made.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(made[n - 1].SegNum, n);
        EXPECT_EQ(made[n - 1].segTimeText(), " 0:20,0");
    }
}

TEST(UnnamedSessionPath, IsRecognisedByItsFileNameInAnyCase) {
    const struct {
        const char* path;
        bool unnamed;
    } cases[] = {{"/home/a/New.LM2", true}, {"/x/NEW.lm2", true}, {"/x/renew.lm2", false},
                 {"/x/New.LM2.bak", false}, {"/x/Relax.LM2", false}, {"M2", false}};
    for (const auto& c : cases) EXPECT_EQ(IsUnnamedSessionPath(c.path), c.unnamed) << c.path;
}

}  // namespace
}  // namespace lumetra

namespace lumetra {
namespace {

// Every edit that changes records is reported with what it changed, and taking the report
// back or making it again gives the file byte for byte as it was before or after the edit.
TEST_F(SessionDocumentTest, EditsAreReportedAndCanBeTakenBackAndMadeAgain) {
    doc.open(writeSession("Edit.LM2", std::vector<SegmentRecord>(6, DefaultSegment('.'))));
    std::vector<SessionChange> changes;
    doc.setChangeListener([&](SessionChange c) { changes.push_back(std::move(c)); });
    const std::string original = Bytes(doc.path());

    SegmentRecord third = doc.record(3);
    third.PitchStart = 300;
    SegmentRecord fifth = doc.record(5);
    fifth.Ch1BriteStart = 2;
    // Record 4 is written as it stands: it is not part of the change.
    doc.writeRecords({{3, third}, {4, doc.record(4)}, {5, fifth}}, true, "Set All Pitch Start");
    std::vector<SegmentRecord> shorter = doc.records();
    shorter.erase(shorter.begin() + 1);
    const std::string afterEdit = Bytes(doc.path());
    doc.replaceRecords(shorter, "Delete Segment");
    const std::string afterDelete = Bytes(doc.path());
    doc.writeRecords({{1, doc.record(1)}}, false);  // no change, no report

    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].action, "Set All Pitch Start");
    ASSERT_EQ(changes[0].before.size(), 2u);
    EXPECT_EQ(changes[0].before[0].number, 3);
    EXPECT_EQ(changes[0].after[1].record.Ch1BriteStart, 2);
    EXPECT_EQ(changes[0].firstRecord(), 3);
    EXPECT_EQ(changes[0].lastRecord(), 5);
    EXPECT_TRUE(changes[1].structural);
    EXPECT_EQ(changes[1].firstRecord(), 2);

    doc.applyChange(changes[1], false);
    EXPECT_EQ(Bytes(doc.path()), afterEdit);
    doc.applyChange(changes[0], false);
    EXPECT_EQ(Bytes(doc.path()), original);
    EXPECT_EQ(doc.records(), std::vector<SegmentRecord>(ReadSession(doc.path())));
    doc.applyChange(changes[0], true);
    doc.applyChange(changes[1], true);
    EXPECT_EQ(Bytes(doc.path()), afterDelete);
    EXPECT_EQ(doc.totalRecords(), 5);
    EXPECT_EQ(changes.size(), 2u);  // taking back and making again are not new changes
}

}  // namespace
}  // namespace lumetra

namespace lumetra {
namespace {

// The listener hears where each step of the history ends: after every change made outside
// a step, and when the outermost of nested steps closes, changed or not.
TEST_F(SessionDocumentTest, StepsEndAfterALoneChangeOrWithTheOutermostStep) {
    doc.open(writeSession("Steps.LM2", std::vector<SegmentRecord>(3, DefaultSegment('.'))));
    std::string heard;
    doc.setChangeListener([&](const SessionChange& c) { heard += c.action; }, [&] { heard += "|"; });
    const auto edit = [&](int n, const char* name) {
        SegmentRecord record = doc.record(n);
        record.PitchStart = static_cast<std::int16_t>(record.PitchStart + 10);
        doc.writeRecords({{n, record}}, true, name);
    };
    edit(1, "a");
    edit(2, "b");
    {
        const HistoryStep outer(doc);
        edit(1, "c");
        {
            const HistoryStep inner(doc);
            edit(2, "d");
            EXPECT_TRUE(doc.stepOpen());
        }
        edit(3, "e");
    }
    EXPECT_FALSE(doc.stepOpen());
    { const HistoryStep empty(doc); }
    EXPECT_EQ(heard, "a|b|cde||");
}

}  // namespace
}  // namespace lumetra

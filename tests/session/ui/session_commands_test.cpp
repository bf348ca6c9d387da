// SPDX-License-Identifier: GPL-3.0-or-later
// Creating, opening, saving, closing, renaming and deleting sessions through the file
// manager, with scripted answers to every question.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/qt/fs_path.h"
#include "common/ui/file_manager.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "session/ui/session_commands.h"
#include "support/file_manager_answer.h"
#include "support/scripted_message_boxes.h"
#include "support/tiny_file_system.h"

namespace lumetra {
namespace {

using test::AnswerFileManager;

// Whole file contents, or empty when the file cannot be opened, so comparing a missing file with
// saved bytes fails.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SessionCommandsTest : public ::testing::Test {
protected:
    // A one-segment New.New is written into the home folder before each test, and lastFolder
    // points the file manager at the temporary folder.
    SessionCommandsTest() {
        WriteSession(home.fsPath("New.New"), {DefaultSegment('.')});
        commands.lastFolder = dir.path();
    }
    QString file(const QString& name) const { return dir.filePath(name); }
    std::filesystem::path fs(const QString& name) const { return ToFsPath(file(name)); }
    // Writes a session of count identical DefaultSegment('.') records.
    void writeSession(const QString& name, int count) {
        WriteSession(fs(name), std::vector<SegmentRecord>(count, DefaultSegment('.')));
    }
    // Sets PitchStart of record 1 through the document and marks the data changed, as after a user
    // edit; the tests later read index 0 of the saved file, so record 1 is the first segment.
    void editPitch(std::int16_t pitch) {
        SegmentRecord r = doc.record(1);
        r.PitchStart = pitch;
        doc.writeRecords({{1, r}}, true);
        doc.setDataChanged(true);
    }
    // Titles of every message asked so far, in the order asked.
    QStringList titles() const {
        QStringList out;
        for (const MessageRequest& r : boxes.asked) out << r.title;
        return out;
    }

    // Members are built in declaration order: dir must exist before home, home before doc, and
    // commands comes last because it holds doc, home, boxes and window.
    QTemporaryDir dir;
    HomeFolder home{dir.filePath("home")};
    SessionDocument doc{home.fsPath("Backup.bak")};
    test::ScriptedMessageBoxes boxes;
    QWidget window;
    SessionCommands commands{doc, home, boxes, &window, {}};
};

// Each refused count shows exactly one box titled "Create New Session" with the listed lines,
// creates no New.LM2 and opens nothing; empty text is refused like zero.
TEST_F(SessionCommandsTest, NewRefusesCountsOutsideOneTo1600) {
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"0", {"You must insert at least one segment in the sesson.", "Please enter another value."}},
        {"", {"You must insert at least one segment in the sesson.", "Please enter another value."}},
        {"1601", {"The maximum number of segments allowed", "in a session is 1600.", "Please enter another value."}},
    };
    for (const auto& c : cases) {
        boxes.asked.clear();
        EXPECT_FALSE(commands.newSession(c.text));
        ASSERT_EQ(boxes.asked.size(), 1) << c.text;
        EXPECT_EQ(boxes.asked[0].title, "Create New Session");
        EXPECT_EQ(boxes.asked[0].lines, c.lines);
        EXPECT_FALSE(QFile::exists(home.file("New.LM2")));
        EXPECT_FALSE(doc.isOpen());
    }
}

// 1600 segments make a 72,000-byte file, 45 bytes per record; it opens as the unnamed session and
// sessionOpened fires once.
TEST_F(SessionCommandsTest, NewWith1600SegmentsMakesTheUnnamedSession) {
    QSignalSpy opened(&commands, &SessionCommands::sessionOpened);
    ASSERT_TRUE(commands.newSession("1600"));
    EXPECT_EQ(QFileInfo(home.file("New.LM2")).size(), 72000);
    EXPECT_TRUE(doc.isUnnamed());
    EXPECT_EQ(opened.count(), 1);
    std::vector<SegmentRecord> made = ReadSession(home.fsPath("New.LM2"));
    EXPECT_EQ(made.back().SegNum, 1600);
    // The last record carries its number 1600 and every bit of kLastSegmentMarks.
    EXPECT_EQ(made.back().OptFlagsA & kLastSegmentMarks, kLastSegmentMarks);
}

// The chosen file's extension is replaced by .LM2, so picking x.txt opens x.LM2 with no message.
TEST_F(SessionCommandsTest, OpenTakesTheSessionOfTheSameBaseName) {
    writeSession("x.LM2", 2);
    AnswerFileManager("x.txt");
    commands.openFile();
    ASSERT_TRUE(doc.isOpen());
    EXPECT_EQ(doc.path(), fs("x.LM2"));
    EXPECT_TRUE(boxes.asked.isEmpty());
}

// A missing file gives one information box pointing to New File and opens nothing.
TEST_F(SessionCommandsTest, OpenRefusesMissingAndCorruptFiles) {
    AnswerFileManager("Missing.LM2");
    commands.openFile();
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_EQ(boxes.asked[0].lines.last(), "Use 'New File' to create a new session");
    EXPECT_EQ(boxes.asked[0].icon, MessageIcon::Information);

    boxes.asked.clear();
    QFile bad(file("Bad.LM2"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Forty-six arbitrary bytes are not a readable session, so opening fails with the file read
    // error and no session stays open.
    bad.write(QByteArray(46, 'x'));
    bad.close();
    AnswerFileManager("Bad.LM2");
    commands.openFile();
    ASSERT_FALSE(boxes.asked.isEmpty());
    EXPECT_EQ(boxes.asked[0].title, "File read ERROR!");
    EXPECT_EQ(boxes.asked[0].lines,
              (QStringList{"Improper file structure or file corrupt.", "Use 'NEW FILE' as a starting file."}));
    EXPECT_FALSE(doc.isOpen());
}

// After a save, a further edit and No to the close question, the file still holds the bytes of
// that save, and sessionClosed is emitted once.
TEST_F(SessionCommandsTest, EditSaveEditCloseWithNoReturnsToTheSavedState) {
    writeSession("Relax.LM2", 3);
    ASSERT_TRUE(commands.openPath(file("Relax.LM2")));
    editPitch(300);
    commands.saveFile();
    const QByteArray saved = Bytes(file("Relax.LM2"));
    editPitch(450);
    boxes.answers = {MessageAnswer::No};
    QSignalSpy closed(&commands, &SessionCommands::sessionClosed);
    EXPECT_TRUE(commands.closeFile());
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_EQ(boxes.asked[0].title, "Close File");
    EXPECT_EQ(boxes.asked[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(Bytes(file("Relax.LM2")), saved);
}

// Cancel makes closeFile return false and leaves the session open with its edit still pending.
TEST_F(SessionCommandsTest, CancelOnCloseKeepsTheSessionOpen) {
    writeSession("Relax.LM2", 1);
    ASSERT_TRUE(commands.openPath(file("Relax.LM2")));
    editPitch(300);
    boxes.answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(commands.closeFile());
    EXPECT_TRUE(doc.isOpen());
    EXPECT_TRUE(doc.dataChanged());
}

TEST_F(SessionCommandsTest, SaveAsKeepsTheOldFileAsOpened) {
    writeSession("Relax.LM2", 2);
    const QByteArray asOpened = Bytes(file("Relax.LM2"));
    ASSERT_TRUE(commands.openPath(file("Relax.LM2")));
    editPitch(600);
    // A name without extension gets .LM2; afterwards the document follows the new file while the
    // old one keeps its bytes as opened.
    AnswerFileManager("Focus");
    EXPECT_TRUE(commands.saveAs());
    EXPECT_EQ(doc.path(), fs("Focus.LM2"));
    EXPECT_EQ(Bytes(file("Relax.LM2")), asOpened);
    EXPECT_EQ(ReadSession(fs("Focus.LM2"))[0].PitchStart, 600);
}

TEST_F(SessionCommandsTest, SaveAsRefusesTheReservedNameAndAsksBeforeOverwriting) {
    writeSession("Relax.LM2", 1);
    writeSession("Taken.LM2", 5);
    ASSERT_TRUE(commands.openPath(file("Relax.LM2")));
    // The reserved name is matched regardless of case, so "new.lm2" is refused as 'New.LM2'.
    AnswerFileManager("new.lm2");
    EXPECT_FALSE(commands.saveAs());
    ASSERT_FALSE(boxes.asked.isEmpty());
    EXPECT_EQ(boxes.asked[0].lines, (QStringList{"Cannot Save As 'New.LM2'", "Use another name"}));

    boxes.asked.clear();
    // No to the overwrite question keeps the five-segment file and leaves the document on
    // Relax.LM2.
    boxes.answers = {MessageAnswer::No};
    AnswerFileManager("Taken.LM2");
    EXPECT_FALSE(commands.saveAs());
    ASSERT_FALSE(boxes.asked.isEmpty());
    EXPECT_EQ(boxes.asked[0].lines, (QStringList{"File already exists !", "Do you wish to overwrite it?"}));
    EXPECT_EQ(ReadSession(fs("Taken.LM2")).size(), 5u);
    EXPECT_EQ(doc.path(), fs("Relax.LM2"));
}

// Saving the unnamed session asks for a name as Save As does; afterwards New.LM2 no longer exists
// in home.
TEST_F(SessionCommandsTest, SavingTheUnnamedSessionAsksForAName) {
    ASSERT_TRUE(commands.newSession("2"));
    editPitch(200);
    AnswerFileManager("Mine");
    commands.saveFile();
    EXPECT_EQ(doc.path(), fs("Mine.LM2"));
    EXPECT_FALSE(QFile::exists(home.file("New.LM2")));
    EXPECT_EQ(ReadSession(fs("Mine.LM2"))[0].PitchStart, 200);
}

// Deleting the open session asks once, then closes it, emitting sessionClosed, before the file is
// removed.
TEST_F(SessionCommandsTest, DeletingTheOpenSessionClosesItFirst) {
    writeSession("Relax.LM2", 1);
    ASSERT_TRUE(commands.openPath(file("Relax.LM2")));
    QSignalSpy closed(&commands, &SessionCommands::sessionClosed);
    boxes.answers = {MessageAnswer::Yes};
    AnswerFileManager("Relax.LM2");
    commands.deleteFile();
    ASSERT_FALSE(boxes.asked.isEmpty());
    EXPECT_EQ(boxes.asked[0].lines, QStringList{"Do you really want to delete this file?"});
    EXPECT_FALSE(doc.isOpen());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(QFile::exists(file("Relax.LM2")));

    boxes.asked.clear();
    // New.LM2 can never be deleted.
    AnswerFileManager("New.LM2");
    commands.deleteFile();
    ASSERT_FALSE(boxes.asked.isEmpty());
    EXPECT_EQ(boxes.asked[0].lines, (QStringList{"Cannot Delete 'New.LM2'", "Select another session name."}));
}

TEST_F(SessionCommandsTest, RenamingTheOpenSessionReopensItUnderTheNewName) {
    writeSession("Relax.LM2", 2);
    ASSERT_TRUE(commands.openPath(file("Relax.LM2")));
    // The first answer picks the file to rename, the second gives its new base name.
    AnswerFileManager("Relax.LM2", "Calm");
    commands.renameFile();
    EXPECT_FALSE(QFile::exists(file("Relax.LM2")));
    EXPECT_TRUE(QFile::exists(file("Calm.LM2")));
    ASSERT_TRUE(doc.isOpen());
    EXPECT_EQ(doc.path(), fs("Calm.LM2"));

    // Another kind of file keeps its extension.
    QFile table(file("Bells.snd"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write("tones");
    table.close();
    // The renamed file keeps both its .snd extension and its bytes.
    AnswerFileManager("Bells.snd", "Chimes");
    commands.renameFile();
    EXPECT_EQ(Bytes(file("Chimes.snd")), "tones");

    boxes.asked.clear();
    // New.LM2 is refused as the new name too, matched regardless of case, and Calm.LM2 is left as
    // it was.
    AnswerFileManager("Calm.LM2", "new");
    commands.renameFile();
    ASSERT_FALSE(boxes.asked.isEmpty());
    EXPECT_EQ(boxes.asked[0].lines.first(), "Cannot use 'New.LM2' as the source or");
    EXPECT_TRUE(QFile::exists(file("Calm.LM2")));
}

TEST_F(SessionCommandsTest, SaveAsOntoAFullDiskLeavesBothFilesAsTheyWere) {
    // TinyFileSystem mounts a small file system at tiny; mounting needs root, so without it the
    // test is skipped.
    test::TinyFileSystem tiny(fs("tiny"));
    if (!tiny.mounted()) GTEST_SKIP() << "mounting a small file system needs root";
    writeSession("tiny/Old.LM2", 1);
    const QByteArray oldTarget = Bytes(file("tiny/Old.LM2"));
    writeSession("Big.LM2", 1600);  // 72,000 bytes: more than the small disk holds
    ASSERT_TRUE(commands.openPath(file("Big.LM2")));
    editPitch(600);

    boxes.answers = {MessageAnswer::Yes};  // overwrite Old.LM2
    AnswerFileManager("tiny/Old.LM2");
    // The first box is the overwrite question; the second must carry the system's out-of-space
    // text.
    EXPECT_FALSE(commands.saveAs());
    ASSERT_GE(boxes.asked.size(), 2);
    EXPECT_EQ(boxes.asked[1].lines, QStringList{"No space left on device"});
    // Old.LM2 keeps its old bytes and stays the only file in tiny, so the failed write leaves no
    // partial file behind.
    EXPECT_EQ(Bytes(file("tiny/Old.LM2")), oldTarget);
    EXPECT_EQ(QDir(file("tiny")).entryList(QDir::Files), QStringList{"Old.LM2"});
    // The document stays on Big.LM2, still marked changed, and that file's first record reads 600.
    ASSERT_TRUE(doc.isOpen());
    EXPECT_EQ(doc.path(), fs("Big.LM2"));
    EXPECT_TRUE(doc.dataChanged());
    EXPECT_EQ(ReadSession(fs("Big.LM2"))[0].PitchStart, 600);
}

}  // namespace
}  // namespace lumetra

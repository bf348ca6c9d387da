// The open session's file failing under the window: a full disk that keeps declined edits
// from being undone, another program truncating the file or putting another file in its
// place. The window never crashes, loses nothing silently and tells the user.
#include <QApplication>
#include <QMetaObject>
#include <filesystem>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace lumetra::test

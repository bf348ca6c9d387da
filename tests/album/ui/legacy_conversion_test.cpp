// SPDX-License-Identifier: GPL-3.0-or-later
// Converting old sessions from the main window: the hidden command, the file manager's
// conversion mode and the batch with its questions.
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <fstream>
#include <gtest/gtest.h>

#include "album/core/album_file.h"
#include "app/ui/tool_label.h"
#include "common/core/file_error.h"
#include "devicelink/qt/device_link.h"
#include "session/core/record_file.h"
#include "support/editor_window_fixture.h"

namespace lumetra::test {
namespace {

namespace fs = std::filesystem;

// An old folder with three old sessions and an album naming two of them. An Exists.LM2 is already
// there, so converting Exists.lmo has to ask first.
class LegacyConversionTest : public EditorWindowTest {
protected:
    LegacyConversionTest() {
        QDir(dir.path()).mkpath("old");
        // 35 and 70 bytes convert below into one and two 45-byte records; 36 bytes is reported as
        // an improper file and skipped.
        put("Bad.lmo", std::string(36, '\0'));
        put("Exists.lmo", std::string(35, '\0'));
        put("Good.lmo", std::string(70, '\0'));
        put("Evening.lal", "\"Good.lmo\",\"Exists.lmo\"\r\n");
        // Four segments, so a kept file keeps its old content while an overwritten one shrinks to
        // a single 45-byte record.
        WriteSession(old("Exists.LM2"), std::vector<SegmentRecord>(4, DefaultSegment('.')));
    }
    // Paths are taken inside the fixture's temporary folder.
    fs::path old(const std::string& name) { return file("old/" + QString::fromStdString(name)); }
    void put(const std::string& name, const std::string& bytes) {
        std::ofstream(old(name), std::ios::binary) << bytes;
    }
    // Types a hidden key sequence into the segment buffer, as a user who knows it would.
    void reveal(const char* keys) {
        newSession("2");
        QTest::keyClicks(find<QLineEdit>("txtSegPram(11)"), keys);
    }
    // Runs mnuConvFormat and converts the old folder in the file manager.
    void convert() {
        // The handler is set before the command runs, so it acts on the file manager that
        // mnuConvFormat opens.
        WorkInFileManager([this](FileManager& fm) {
            EXPECT_EQ(fm.windowTitle(), "Convert 'Lmo' sessions to 'Lm2' format");
            EXPECT_EQ(fm.action(), "Convert to LM2 format");
            fm.showFolder(dir.filePath("old"));
            // The option button starts converting the folder shown.
            Press(fm, "cmdFileOption");
        });
        action("mnuConvFormat")->trigger();
    }
    QStringList titles() const {
        QStringList out;
        // Titles in the order the questions came, for tests that check only which questions were
        // asked.
        for (const MessageRequest& r : boxes.asked) out << r.title;
        return out;
    }
};

TEST_F(LegacyConversionTest, HiddenUntilAKeySequenceIsTyped) {
    // tool(10) is the toolbar entry for the same command, hidden along with it.
    EXPECT_FALSE(action("mnuConvFormat")->isVisible());
    EXPECT_FALSE(tool(10)->isVisible());
    reveal("glyph");
    EXPECT_TRUE(action("mnuConvFormat")->isVisible());
    ASSERT_TRUE(tool(10)->isVisible());
    EXPECT_EQ(qobject_cast<ToolLabel*>(tool(10))->text(), "Convert Ses Files");
    EXPECT_EQ(tool(10)->toolTip(), "Convert old session files to new format");
    EXPECT_EQ(action("mnuConvFormat")->text(), "Convert Ses Files");
}

TEST_F(LegacyConversionTest, TheBatchSkipsBadFilesAndAsksBeforeOverwriting) {
    // Answers are used in the order questions come: first Bad.lmo's error, then the overwrite
    // question for Exists.
    boxes.answers = {MessageAnswer::Ok, MessageAnswer::No};  // Bad.lmo's message, keep Exists.LM2
    const std::string kept = ReadWholeFile(old("Exists.LM2"), 1 << 20);
    convert();

    ASSERT_EQ(boxes.asked.size(), 2);
    EXPECT_EQ(boxes.asked[0].title, "File read ERROR!");
    EXPECT_EQ(boxes.asked[0].text(), "Improper file structure or file corrupt.\r\nSession file will be skipped");
    EXPECT_EQ(boxes.asked[1].buttons, MessageButtons::YesNoCancel);
    // The question names the target path without its extension.
    EXPECT_EQ(boxes.asked[1].lines, (QStringList{QString::fromStdString((old("Exists")).string()),
                                                 "File already exists !", "Do you wish to overwrite it?"}));
    EXPECT_FALSE(fs::exists(old("Bad.Lm2")));
    EXPECT_EQ(ReadWholeFile(old("Exists.LM2"), 1 << 20), kept);
    EXPECT_FALSE(fs::exists(old("Exists.Lm2")));  // the existing spelling is the one asked about
    // Good.lmo's 70 bytes became 90, two records.
    EXPECT_EQ(fs::file_size(old("Good.Lm2")), 90u);
    // The album is rewritten as Evening.LA2 with Lm2 names, including the session whose overwrite
    // was refused.
    EXPECT_EQ(ReadAlbum(old("Evening.LA2")).paths, (std::vector<std::string>{"Good.Lm2", "Exists.Lm2"}));
    EXPECT_FALSE(fs::exists(homeFile("List2Conv.CLT")));
    EXPECT_FALSE(find<QWidget>("fraProgBar1")->isVisible());
    // The bar ends at 3, one step per old session in the folder, and its frame is hidden again
    // afterwards.
    EXPECT_EQ(find<QProgressBar>("ProgressBar1a")->value(), 3);
}

TEST_F(LegacyConversionTest, YesOverwritesAndCancelStopsTheBatch) {
    boxes.answers = {MessageAnswer::Ok, MessageAnswer::Yes};
    convert();
    // Yes replaced the four-segment file with Exists.lmo's single record.
    EXPECT_EQ(fs::file_size(old("Exists.LM2")), 45u);
    EXPECT_TRUE(fs::exists(old("Good.Lm2")));

    // Good.Lm2 is removed so the second run shows whether Good.lmo is still reached.
    fs::remove(old("Good.Lm2"));
    boxes.asked.clear();
    boxes.answers = {MessageAnswer::Ok, MessageAnswer::Cancel};
    convert();
    // The overwrite question carries an empty title.
    EXPECT_EQ(titles(), (QStringList{"File read ERROR!", ""}));
    EXPECT_FALSE(fs::exists(old("Good.Lm2")));  // after the cancelled item
    EXPECT_FALSE(fs::exists(homeFile("List2Conv.CLT")));
}

TEST_F(LegacyConversionTest, CancellingTheFileManagerConvertsNothing) {
    // Only a folder is shown and the option button is never pressed, so the window closes without
    // converting or asking.
    WorkInFileManager([this](FileManager& fm) { fm.showFolder(dir.filePath("old")); });
    action("mnuConvFormat")->trigger();
    EXPECT_TRUE(boxes.asked.isEmpty());
    EXPECT_FALSE(fs::exists(old("Good.Lm2")));
    EXPECT_FALSE(fs::exists(old("Evening.LA2")));
}

}  // namespace
}  // namespace lumetra::test

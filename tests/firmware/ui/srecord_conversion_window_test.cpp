// SPDX-License-Identifier: GPL-3.0-or-later
// mnuConvrtSX from the main window: the file manager in the mode "Convert to binary", the
// alignment question and the error box, and the image written into the home folder.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ui/tool_label.h"
#include "firmware/core/srecord_convert.h"
#include "firmware/core/srecord_files.h"
#include "support/editor_window_fixture.h"
#include "support/file_manager_answer.h"
#include "support/srecord_lines.h"

namespace lumetra::test {
namespace {

// One 32-byte line at the start of every section and at the end; `extra` after the first.
std::string Firmware(const std::string& extra = {}) {
    // `extra` goes in only after the 0x8000 line, so kMisaligned's 0x8010 follows a line that
    // started on a boundary.
    std::string text = testing::kS0Line;
    for (std::uint32_t start : kSectionStarts) {
        text += testing::SRecordLine('1', static_cast<std::uint16_t>(start), testing::Bytes(32));
        if (start == 0x8000) text += extra;
    }
    return text;
}

// 0x8010 is 32784, and 32784 / 32 = 1024.5, so the line is off a 32-byte boundary and prompts the
// MOD32 notice.
const std::string kMisaligned = testing::SRecordLine('1', 0x8010, testing::Bytes(16));

class SRecordConversionWindowTest : public EditorWindowTest {
protected:
    void writeInput(const QString& name, const std::string& text) {
        // An ASSERT failure returns only from this helper, and the test goes on without the file.
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(text));
    }
    // Chooses `name` in the conversion window and presses "Convert to binary".
    void convert(const QString& name) {
        // Only the choice and the press happen here; the boxes raised and the image written are
        // checked by the caller.
        WorkInFileManager([this, name](FileManager& fm) {
            EXPECT_EQ(fm.windowTitle(), "Convert SX file to binary");
            EXPECT_EQ(fm.action(), "Convert to binary");
            fm.showFolder(dir.path());
            ChooseFile(fm, name);
            Press(fm, "cmdFileOption");
        });
        action("mnuConvrtSX")->trigger();
    }
};

TEST_F(SRecordConversionWindowTest, TheHiddenSequenceRevealsTheCommandAndTurnsToolLabel10ToIt) {
    newSession("2");
    EXPECT_FALSE(action("mnuConvrtSX")->isVisible());
    // Typing this sequence into txtSegPram(11) reveals the hidden command.
    QTest::keyClicks(find<QLineEdit>("txtSegPram(11)"), "kestral");
    EXPECT_TRUE(action("mnuConvrtSX")->isVisible());
    EXPECT_EQ(action("mnuConvrtSX")->text(), "Convert SX file to binary format");

    auto* label = qobject_cast<ToolLabel*>(tool(10));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), "Convert SX file");
    EXPECT_EQ(label->toolTip(), "Convert SX files to LQS format");
    QString title;
    // Only the title is recorded, to show that a click on the label opens the conversion file
    // manager.
    WorkInFileManager([&title](FileManager& fm) { title = fm.windowTitle(); });
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(title, "Convert SX file to binary");

    // Typing another sequence hides the command again and returns the label to its usual text.
    QTest::keyClicks(find<QLineEdit>("txtSegPram(11)"), "glyph");
    EXPECT_FALSE(action("mnuConvrtSX")->isVisible());
    EXPECT_EQ(label->text(), "Convert Ses Files");
}

TEST_F(SRecordConversionWindowTest, ConvertsIntoTheHomeFolderAskingAboutMisalignedLines) {
    const QString notice = "Address <8010> does not lie on a <MOD32>\r\n boundary and will be discarded.";
    const QString aborted = "Unexpected input! Conversion Aborted!";
    struct Case {
        const char* name;
        std::string text;
        QList<MessageAnswer> answers;
        QStringList titles;  // of the boxes shown, in order
        QStringList texts;
        bool converted;
    };
    // An Ok on the notice discards the misaligned line and converts. A Cancel aborts, so no image
    // is written. short.sx reaches its S9 line after a single S1 line, which gives the
    // premature-EOF error.
    const std::vector<Case> cases{
        {"clean.sx", Firmware(), {}, {}, {}, true},
        {"odd.sx", Firmware(kMisaligned), {MessageAnswer::Ok}, {"File conversion notice"}, {notice}, true},
        {"refused.sx", Firmware(kMisaligned), {MessageAnswer::Cancel},
         {"File conversion notice", "Error reading SX file"}, {notice, aborted}, false},
        {"short.sx", testing::kS0Line + testing::SRecordLine('1', 0x8000, testing::Bytes(32)) + testing::kS9Line,
         {}, {"Error reading SX file"}, {"Premature EOF encountered!\r\n" + aborted}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeInput(c.name, c.text);
        // Clearing the box log and setting the answers for each case keeps every case's boxes to
        // its own.
        boxes.asked.clear();
        boxes.answers = c.answers;
        convert(c.name);

        QStringList titles, texts;
        for (const MessageRequest& r : boxes.asked) {
            titles << r.title;
            texts << r.text();
        }
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(texts, c.texts);
        // The image is named after the input's base name, so odd.sx becomes odd.lqs in the home
        // folder.
        const std::filesystem::path image = homeFile(QFileInfo(c.name).baseName().toUtf8() + ".lqs");
        ASSERT_EQ(std::filesystem::exists(image), c.converted);
        if (!c.converted) continue;
        // Discard matches the Ok given for odd.sx; clean.sx has no misaligned line, so the answer
        // goes unused.
        const SRecordConversion expected =
            ConvertSRecords(c.text, ".sx", [](const MisalignedLine&) { return AlignmentAnswer::Discard; });
        EXPECT_EQ(ReadDeviceImage(image), expected.records);
        // A .lqd file must be written beside the .lqs one.
        EXPECT_TRUE(std::filesystem::exists(image.parent_path() / (image.stem().string() + ".lqd")));
    }
}

TEST_F(SRecordConversionWindowTest, AMissingFileIsToldWithTheSystemsWords) {
    convert("absent.sx");
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_EQ(boxes.asked[0].icon, MessageIcon::Information);
    // The box shows the system's own text for a missing file.
    EXPECT_EQ(boxes.asked[0].text(), "No such file or directory");
}

}  // namespace
}  // namespace lumetra::test

// SPDX-License-Identifier: GPL-3.0-or-later
// File > Export Session and Import Session through the main window.
#include <gtest/gtest.h>
#include <QAction>
#include <QFile>
#include <QLabel>

#include "app/ui/main_window.h"
#include "common/core/file_error.h"
#include "common/qt/fs_path.h"
#include "exchange/core/exchange_file.h"
#include "exchange/core/session_csv.h"
#include "exchange/qt/session_json_reader.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "session/core/supplemental_block.h"
#include "support/editor_window_fixture.h"
#include "support/file_manager_answer.h"
#include "support/scripted_message_boxes.h"

namespace lumetra {
namespace {

using ExchangeWindowTest = test::EditorWindowTest;
using test::AnswerFileManager;

// Reads the whole file as bytes, with 1 << 20 (1,048,576) as the size bound, which is far above
// any file these tests write.
std::string Text(const std::filesystem::path& path) {
    return ReadWholeFile(path, 1 << 20);
}

// Writes the raw bytes with no text-mode translation. The QFile flushes and closes when it leaves
// scope. A failed ASSERT only returns from this void helper, so the calling test keeps going after
// the recorded failure.
void Write(const std::filesystem::path& path, const std::string& text) {
    QFile f(FromFsPath(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), static_cast<qint64>(text.size()));
}

TEST_F(ExchangeWindowTest, ExportIsForAnOpenSessionAndImportForNone) {
    EXPECT_FALSE(action("mnuExportSeshn")->isEnabled());
    EXPECT_TRUE(action("mnuImportSeshn")->isEnabled());
    newSession("2");
    EXPECT_TRUE(action("mnuExportSeshn")->isEnabled());
    EXPECT_FALSE(action("mnuImportSeshn")->isEnabled());
}

// Export must commit the segment still being edited before it writes the file.
TEST_F(ExchangeWindowTest, ExportWritesTheSessionWithTheSegmentBeingEdited) {
    newSession("3");
    // Rows are counted from zero, so row 2 is the third segment.
    clickRow(2);          // segment 3
    typeField(5, "300");  // still in the buffer, not yet stored
    AnswerFileManager("session.json");
    action("mnuExportSeshn")->trigger();
    const std::vector<SegmentRecord> exported =
        ReadSessionJson(Text(file("session.json")), window->decimalSep());
    // The exported records equal the session's own records, and the next line shows they hold 300.
    // So export also stored the buffered field into the session, not only into the file.
    EXPECT_EQ(exported, window->session().records());
    EXPECT_EQ(exported[2].PitchStart, 300);

    // A name without an extension is CSV; an existing file is replaced only when the user says so.
    AnswerFileManager("session");
    action("mnuExportSeshn")->trigger();
    EXPECT_EQ(Text(file("session.csv")), SessionCsv(window->session().records()));
    // The scripted answer refuses the overwrite question asked just below.
    boxes.answers = {MessageAnswer::No};
    Write(file("kept.csv"), "kept");
    AnswerFileManager("kept.csv");
    action("mnuExportSeshn")->trigger();
    EXPECT_EQ(boxes.asked.last().lines,
              (QStringList{"File already exists !", "Do you wish to overwrite it?"}));
    EXPECT_EQ(Text(file("kept.csv")), "kept");
}

// Fields are set, then RecodeSession makes the device bytes agree with them. The CSV must then
// import to exactly these records.
TEST_F(ExchangeWindowTest, ImportOpensTheSessionUnnamedAndChanged) {
    std::vector<SegmentRecord> records{DefaultSegment(window->decimalSep()),
                                       SupplementalRecord(SupplementalSettings{}, 0),
                                       DefaultSegment(window->decimalSep())};
    records[0].PitchFinish = 420;
    RecodeSession(records);
    Write(file("in.csv"), SessionCsv(records));
    AnswerFileManager("in.csv");
    action("mnuImportSeshn")->trigger();
    ASSERT_TRUE(window->session().isOpen());
    EXPECT_TRUE(window->session().isUnnamed());
    EXPECT_TRUE(window->session().dataChanged());
    // The imported records are kept in the home folder's New.LM2, and the label names that file.
    EXPECT_EQ(ReadSession(homeFile("New.LM2")), records);
    EXPECT_EQ(find<QLabel>("lblTest")->text(), "New.LM2");
}

TEST_F(ExchangeWindowTest, ABadFileIsRefusedWithItsPlaceAndNoSessionOpens) {
    std::vector<SegmentRecord> records{DefaultSegment('.')};
    RecodeSession(records);
    std::string csv = SessionCsv(records);
    csv.replace(csv.find(",150,"), 5, ",15O,");
    Write(file("bad.csv"), csv);
    AnswerFileManager("bad.csv");
    action("mnuImportSeshn")->trigger();
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_EQ(boxes.asked[0].title, "Import session from CSV or JSON");
    EXPECT_EQ(
        boxes.asked[0].lines,
        (QStringList{"The session was not imported:",
                     "line 2, column \"PitchStart\": a whole number from 40 to 600, not \"15O\""}));
    // A refused import writes nothing: no session opens and no New.LM2 is created.
    EXPECT_FALSE(window->session().isOpen());
    EXPECT_FALSE(std::filesystem::exists(homeFile("New.LM2")));
}

TEST_F(ExchangeWindowTest, ControlBytesOfACellAreShownEscapedAndANulCutsNothing) {
    using namespace std::string_literals;
    std::vector<SegmentRecord> records{DefaultSegment('.')};
    RecodeSession(records);
    std::string csv = SessionCsv(records);
    csv.replace(csv.find(",150,"), 5, ",\x1b[2J\a\r\0O\xff,"s);
    Write(file("odd.csv"), csv);
    AnswerFileManager("odd.csv");
    action("mnuImportSeshn")->trigger();
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_EQ(boxes.asked[0].lines.last(),
              "line 2, column \"PitchStart\": a whole number from 40 to 600, not "
              "\"\\u001b[2J\\u0007\\u000d\\u0000O\\u00ff\"");
}

}  // namespace
}  // namespace lumetra

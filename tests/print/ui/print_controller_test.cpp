// SPDX-License-Identifier: GPL-3.0-or-later
// The print controller over a session, without the main window: the printer is made once, on
// first use, with the appendix its owner offers; the segment being edited is handed in before
// the table prints, and where it went is said in the status.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include "common/qt/fs_path.h"
#include "print/ui/print_controller.h"
#include "support/file_manager_answer.h"
#include "support/scripted_message_boxes.h"
#include "support/session_table_fixture.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

class PrintControllerTest : public ::testing::Test {
protected:
    PrintControllerTest() {
        print.setAppendix([this] {
            ++appendixAsked;
            PrintAppendix appendix;
            appendix.caption = "After the table";
            return appendix;
        });
    }
    void open(int count) {
        WriteSession(folder / "Relax.LM2", testing::Segments(count));
        session.open(folder / "Relax.LM2");
    }

    testing::TempFolder folder;
    SessionDocument session{folder / "Backup.bak"};
    test::ScriptedMessageBoxes boxes;
    PrinterFontSetting font;
    QString lastFolder = FromFsPath(folder.path());
    QWidget window;
    int stores = 0;  // how often the segment being edited was handed in
    QStringList statuses;
    int appendixAsked = 0;
    PrintController print{session,
                          boxes,
                          font,
                          FromFsPath(folder.path()),
                          lastFolder,
                          [this] { ++stores; },
                          [this](const QString& text) { statuses << text; },
                          [] { return '.'; },
                          &window};
};

TEST_F(PrintControllerTest, ThePrinterIsMadeOnceWithTheAppendixOffered) {
    EXPECT_EQ(appendixAsked, 0);
    SessionPrinter* printer = print.printer();
    ASSERT_TRUE(printer->appendix().has_value());
    EXPECT_EQ(printer->appendix()->caption, "After the table");
    EXPECT_EQ(print.printer(), printer);
    EXPECT_EQ(appendixAsked, 1);
}

TEST_F(PrintControllerTest, WithoutAnOpenSessionNothingIsPrintedOrAsked) {
    print.printSession();
    EXPECT_EQ(stores, 0);
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_TRUE(boxes.asked.isEmpty());
}

TEST_F(PrintControllerTest, TheTablePrintsAfterTheEditIsHandedInAndTheStatusSaysWhere) {
    open(3);
    print.printer()->setPrinterCheck([] { return false; });
    test::AnswerFileManager("Table");
    print.printSession();
    EXPECT_EQ(stores, 1);
    const QString pdf = QDir(lastFolder).filePath("Table.pdf");
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(statuses, QStringList{"Printed 1 page to " + QDir::toNativeSeparators(pdf)});
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The export and import controller over a session, without the main window: an export hands
// in the edit under way, writes the format the chosen name says and reports where in the
// window's status bar.
#include <gtest/gtest.h>
#include <QDir>
#include <QMainWindow>
#include <QStatusBar>

#include "common/qt/fs_path.h"
#include "common/qt/home_folder.h"
#include "exchange/core/exchange_file.h"
#include "exchange/ui/exchange_controller.h"
#include "session/ui/session_commands.h"
#include "support/file_manager_answer.h"
#include "support/scripted_message_boxes.h"
#include "support/session_table_fixture.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

class ExchangeControllerTest : public ::testing::Test {
protected:
    ExchangeControllerTest() { commands.lastFolder = FromFsPath(folder.path()); }
    void open(int count) {
        WriteSession(folder / "Relax.LM2", testing::Segments(count));
        session.open(folder / "Relax.LM2");
    }

    testing::TempFolder folder;
    HomeFolder home{FromFsPath(folder / "home")};
    SessionDocument session{folder / "Backup.bak"};
    test::ScriptedMessageBoxes boxes;
    QMainWindow window;
    SessionCommands commands{session, home, boxes, &window, [] {}};
    int stores = 0;  // how often the segment being edited was handed in
    ExchangeController exchange{
        home, session, commands, boxes, [this] { ++stores; }, [] { return '.'; }, &window};
};

TEST_F(ExchangeControllerTest, AnExportWritesTheFormatItsNameSaysAndTellsWhere) {
    open(2);
    struct Case {
        const char* typed;
        const char* written;
        ExchangeFormat format;
    };
    for (const Case& c : {Case{"Out", "Out.csv", ExchangeFormat::Csv},
                          Case{"Out.json", "Out.json", ExchangeFormat::Json}}) {
        test::AnswerFileManager(c.typed);
        exchange.exportSession();
        EXPECT_EQ(ReadWholeFile(folder / c.written, 1 << 20),
                  ExportText(session.records(), c.format))
            << c.written;
        EXPECT_EQ(
            window.statusBar()->currentMessage(),
            "Session exported to " + QDir::toNativeSeparators(FromFsPath(folder / c.written)));
    }
    EXPECT_EQ(stores, 2);
    EXPECT_TRUE(boxes.asked.isEmpty());
}

TEST_F(ExchangeControllerTest, WithoutAnOpenSessionNothingIsExported) {
    exchange.exportSession();
    EXPECT_EQ(stores, 0);
    EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty());
}

}  // namespace
}  // namespace lumetra

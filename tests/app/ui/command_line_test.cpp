// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's command line: what it asks for, the answers that end the program at once, and
// the session it opens at start.
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sstream>

#include "app/ui/command_line.h"
#include "app/ui/main_window.h"
#include "common/qt/fs_path.h"
#include "support/fifo.h"
#include "support/scripted_message_boxes.h"
#include "tool_commands.h"

namespace lumetra {
namespace {

// An empty home or session means that the option or file was not given; error stands for a
// non-empty error text in the parse result.
struct ParseCase {
    QStringList arguments;  // after the program name
    QString home;
    QString session;
    bool help;
    bool version;
    bool error;
};

TEST(EditorCommandLineTest, ParsesOptionsAndTheSessionFile) {
    // Options may come before or after the file, and --home takes its value either as the next
    // word or after '='. After "--" a word that starts with dashes is a file name. A --home with
    // no value, an unknown option or a second file each gives an error.
    const ParseCase cases[] = {
        {{}, "", "", false, false, false},
        {{"--home", "/h"}, "/h", "", false, false, false},
        {{"--home=/h", "a.LM2"}, "/h", "a.LM2", false, false, false},
        {{"a.LM2", "--home", "/h"}, "/h", "a.LM2", false, false, false},
        {{"--", "--odd.LM2"}, "", "--odd.LM2", false, false, false},
        {{"-h"}, "", "", true, false, false},
        {{"--help"}, "", "", true, false, false},
        {{"-v"}, "", "", false, true, false},
        {{"--version"}, "", "", false, true, false},
        {{"--bogus"}, "", "", false, false, true},
        {{"--home"}, "", "", false, false, true},
        {{"a.LM2", "b.LM2"}, "", "", false, false, true},
    };
    for (const ParseCase& c : cases) {
        // The program name is put first because the parser gets the whole argument list, program
        // name included.
        const EditorCommandLine line = ParseEditorCommandLine(QStringList{"lumetra-editor"} + c.arguments);
        const std::string where = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.home, c.home) << where;
        EXPECT_EQ(line.session, c.session) << where;
        EXPECT_EQ(line.help, c.help) << where;
        EXPECT_EQ(line.version, c.version) << where;
        EXPECT_EQ(!line.error.isEmpty(), c.error) << where;
    }
}

// Single-dash words such as -platform or -style=fusion may be Qt options. The editor's own -h does
// not count, and no word after "--" counts.
TEST(EditorCommandLineTest, QtOptionsAreSuspectedOnlyInSingleDashWords) {
    EXPECT_TRUE(MayHoldQtOptions({"lumetra-editor", "-platform", "offscreen"}));
    EXPECT_TRUE(MayHoldQtOptions({"lumetra-editor", "a.LM2", "-style=fusion"}));
    EXPECT_FALSE(MayHoldQtOptions({"lumetra-editor", "--bogus", "-h"}));
    EXPECT_FALSE(MayHoldQtOptions({"lumetra-editor", "--", "-platform"}));
}

// AnswerCommandLine returns an exit code only when the program must end at once: 0 for help or
// version, written to out, and 2 for a usage error, written to err. It returns nullopt, writing
// nothing, when the editor goes on.
TEST(EditorCommandLineTest, AnswersGoToTheStreamsTheConventionNames) {
    struct Case {
        QStringList arguments;
        std::optional<int> code;
        QString out;
        QString err;
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: lumetra-editor [--home DIR] [FILE.LM2]", ""},
        {{"--version"}, 0, QStringLiteral("lumetra-editor (Lumetra Session Editor) ") + LUMETRA_VERSION +
                               "\nCopyright (C) 2026 Lumetra Session Editor developers\n"
                               "License GPLv3+: GNU GPL version 3 or later", ""},
        {{"--bogus"}, 2, "", "Usage: lumetra-editor"},
        {{"--home", "/h"}, std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        // The program name passed here is "x", yet the usage text is expected to name
        // lumetra-editor.
        const auto code = AnswerCommandLine(ParseEditorCommandLine(QStringList{"x"} + c.arguments),
                                            outStream, errStream);
        const std::string where = c.arguments.join(' ').toStdString();
        EXPECT_EQ(code, c.code) << where;
        // Empty expected text: nothing at all on that stream.
        EXPECT_TRUE(c.out.isEmpty() ? out.isEmpty() : out.startsWith(c.out)) << where << ": " << out.toStdString();
        EXPECT_TRUE(c.err.isEmpty() ? err.isEmpty() : err.contains(c.err)) << where << ": " << err.toStdString();
    }
}

// Each test builds the window over a home folder inside a fresh temporary directory, and the
// scripted message boxes answer Ok by default, so error reports do not stop the test.
class StartEditorTest : public ::testing::Test {
protected:
    StartEditorTest() { boxes.defaultAnswer = MessageAnswer::Ok; }
    // Only the session is set on the command line. StartEditor is expected to return true even
    // when the session cannot be opened, as the missing-file and fifo tests show.
    MainWindow& start(const QString& session) {
        window = std::make_unique<MainWindow>(HomeFolder(dir.filePath("home")), boxes);
        EditorCommandLine line;
        line.session = session;
        EXPECT_TRUE(StartEditor(*window, line));
        return *window;
    }
    QString label() { return window->findChild<QLabel*>("lblTest")->text(); }

    QTemporaryDir dir;
    test::ScriptedMessageBoxes boxes;
    std::unique_ptr<MainWindow> window;
};

TEST_F(StartEditorTest, OpensTheSessionGivenOnTheCommandLine) {
    std::ostringstream out, err;
    // The tool's "new" command writes a session file with 5 segments.
    ASSERT_EQ(RunTool({"new", "5", dir.filePath("Relax.LM2").toStdString()}, out, err), 0);
    // A relative name is taken from the current folder, as a file manager hands it over.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    MainWindow& w = start("relax.lm2");
    // The current folder is restored before any check, so a failing assertion cannot leave it
    // changed for later tests.
    QDir::setCurrent(previous);
    EXPECT_TRUE(w.isVisible());
    ASSERT_TRUE(w.session().isOpen());
    EXPECT_EQ(w.session().totalRecords(), 5);
    EXPECT_EQ(label(), "Relax.LM2");
}

TEST_F(StartEditorTest, AMissingSessionIsReportedAndTheWindowStaysEmpty) {
    MainWindow& w = start(dir.filePath("Gone.LM2"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.session().isOpen());
    ASSERT_FALSE(boxes.asked.isEmpty());
    EXPECT_EQ(boxes.asked.back().lines.value(1), "Use 'New File' to create a new session");
}

TEST_F(StartEditorTest, AFifoIsRefusedAtOnceAndTheHomeStaysFree) {
    // someoneWaited stays false only if the editor never opened the fifo, whose open would block
    // until a writer came.
    testing::Fifo fifo(ToFsPath(dir.filePath("Pipe.LM2")));
    MainWindow& w = start(dir.filePath("Pipe.LM2"));
    EXPECT_FALSE(fifo.someoneWaited());
    EXPECT_FALSE(w.session().isOpen());
    ASSERT_FALSE(boxes.asked.isEmpty());
    EXPECT_TRUE(boxes.asked.back().lines.contains("Not a regular file")) << boxes.asked.back().text().toStdString();
    // The window goes on: it opens a real session afterwards.
    std::ostringstream out, err;
    ASSERT_EQ(RunTool({"new", "2", dir.filePath("Real.LM2").toStdString()}, out, err), 0);
    // The earlier refusal leaves the window able to open a real session.
    EXPECT_TRUE(w.openSession(dir.filePath("Real.LM2")));
}

TEST_F(StartEditorTest, ASessionWhoseNameIsNotUtf8Opens) {
    // Latin-1 bytes, as the program gets them from the command line.
    const std::filesystem::path name = ToFsPath(dir.path()) / "Caf\xE9 \xFF.LM2";
    std::ostringstream out, err;
    ASSERT_EQ(RunTool({"new", "4", name.string()}, out, err), 0);
    MainWindow& w = start(FromFsPath(name));
    ASSERT_TRUE(w.session().isOpen()) << (boxes.asked.isEmpty() ? "" : boxes.asked.back().text().toStdString());
    EXPECT_EQ(w.session().totalRecords(), 4);
    EXPECT_EQ(w.session().path(), name);
}

TEST_F(StartEditorTest, WithoutASessionNothingIsOpened) {
    // An empty session name opens nothing and asks nothing, but the window is still shown.
    MainWindow& w = start({});
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.session().isOpen());
}

}  // namespace
}  // namespace lumetra

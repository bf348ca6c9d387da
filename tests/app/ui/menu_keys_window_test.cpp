// SPDX-License-Identifier: GPL-3.0-or-later
// The menus' keys: each command shows its shortcut, and the copy, cut and paste keys act on
// segments from the table while a focused text field keeps them for its text.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "session/core/record_file.h"
#include "support/editor_window_fixture.h"

namespace lumetra {
namespace {

class MenuKeysWindowTest : public test::EditorWindowTest {
protected:
    MenuKeysWindowTest() {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QLineEdit* field(int i) { return find<QLineEdit>(QStringLiteral("txtSegPram(%1)").arg(i)); }
    void press(Qt::Key key) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, key, Qt::ControlModifier);
    }
    int segments() { return window->session().totalRecords(); }
};

TEST_F(MenuKeysWindowTest, EveryCommandShowsItsShortcut) {
    const struct {
        const char* action;
        const char* keys;
    } commands[] = {
        {"mnuNewFile", "Ctrl+N"},      {"mnuOpenFile", "Ctrl+O"}, {"mnuSaveFile", "Ctrl+S"},
        {"mnuSaveAs", "Ctrl+Shift+S"}, {"mnuPrintSeshn", "Ctrl+P"}, {"mnuCloseFile", "Ctrl+W"},
        {"mnuExit", "Ctrl+Q"},         {"mnuCut", "Ctrl+X"},      {"mnuCopy", "Ctrl+C"},
        {"mnuPaste", "Ctrl+V"},        {"mnuInsertRow", "Ins"},   {"mnuDeleteRow", "Ctrl+Del"},
    };
    for (const auto& command : commands) {
        QAction* a = action(command.action);
        ASSERT_NE(a, nullptr) << command.action;
        // A menu of the menu bar writes the action's first shortcut beside its caption.
        EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText), command.keys) << command.action;
    }
}

TEST_F(MenuKeysWindowTest, CopyCutAndPasteKeysActOnSegmentsFromTheTable) {
    newSession("3");
    field(5)->setFocus();
    typeField(5, "200");  // the field keeps the focus after Enter
    clickRow(1);
    press(Qt::Key_C);
    EXPECT_TRUE(std::filesystem::exists(homeFile("Temp.clp")));
    EXPECT_TRUE(action("mnuPaste")->isEnabled());
    press(Qt::Key_V);
    EXPECT_EQ(segments(), 4);
    clickRow(2);
    press(Qt::Key_X);
    EXPECT_EQ(segments(), 3);
    // The menu commands do the same whatever has the focus.
    field(2)->setFocus();
    action("mnuPaste")->trigger();
    EXPECT_EQ(segments(), 4);
}

TEST_F(MenuKeysWindowTest, AFocusedTextFieldKeepsItsOwnCopyAndPaste) {
    newSession("3");
    clickRow(0);
    typeField(5, "250");
    field(5)->setFocus();
    field(5)->selectAll();
    press(Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(), "250");
    EXPECT_FALSE(std::filesystem::exists(homeFile("Temp.clp")));
    field(10)->setFocus();
    field(10)->selectAll();
    press(Qt::Key_V);
    EXPECT_EQ(field(10)->text(), "250");
    EXPECT_EQ(segments(), 3);
    QTest::keyClick(field(10), Qt::Key_Return);
    EXPECT_EQ(ReadSession(homeFile("New.LM2"))[0].PitchFinish, 250);
}

}  // namespace
}  // namespace lumetra

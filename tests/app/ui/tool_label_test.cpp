// SPDX-License-Identifier: GPL-3.0-or-later
// A tool label runs its command on a click or from the keyboard, never while disabled, is
// wide enough for its caption, shows where the keyboard focus is, and follows its command's
// action.
#include <QAction>
#include <QFontMetrics>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

#include "app/ui/tool_label.h"

namespace lumetra {
namespace {

class ToolLabelTest : public ::testing::Test {
protected:
    ToolLabelTest() {
        label->move(0, 30);
        label->resize(label->sizeHint());
        window.resize(200, 80);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWidget window;
    QAction* command = new QAction(QStringLiteral("&Insert Segment"), &window);
    ToolLabel* label = new ToolLabel(3, command, &window);
    QSignalSpy clicks{command, &QAction::triggered};
};

TEST_F(ToolLabelTest, ClicksAndKeysRunItOnlyWhenEnabledAndReleasedOnIt) {
    const struct {
        const char* what;
        bool enabled;
        std::function<void(ToolLabel*)> act;
        int runs;
    } cases[] = {
        {"click", true, [](ToolLabel* l) { QTest::mouseClick(l, Qt::LeftButton); }, 1},
        {"space", true, [](ToolLabel* l) { QTest::keyClick(l, Qt::Key_Space); }, 1},
        {"enter", true, [](ToolLabel* l) { QTest::keyClick(l, Qt::Key_Return); }, 1},
        {"right button", true, [](ToolLabel* l) { QTest::mouseClick(l, Qt::RightButton); }, 0},
        {"released elsewhere", true,
         [](ToolLabel* l) {
             QTest::mousePress(l, Qt::LeftButton);
             QTest::mouseRelease(l, Qt::LeftButton, {}, QPoint(-5, -5));
         },
         0},
        {"disabled click", false, [](ToolLabel* l) { QTest::mouseClick(l, Qt::LeftButton); }, 0},
        {"disabled space", false, [](ToolLabel* l) { QTest::keyClick(l, Qt::Key_Space); }, 0},
    };
    for (const auto& c : cases) {
        clicks.clear();
        command->setEnabled(c.enabled);
        c.act(label);
        EXPECT_EQ(clicks.size(), c.runs) << c.what;
    }
}

TEST_F(ToolLabelTest, ItIsWideAndTallEnoughForItsCaption) {
    const QFontMetrics metrics(label->font());
    const QString caption = QStringLiteral("Edit Aux Segment");
    command->setIconText(caption);
    EXPECT_EQ(label->text(), caption);
    const QMargins frame = label->contentsMargins();
    EXPECT_GE(label->sizeHint().width(), metrics.horizontalAdvance(caption) + frame.left() + frame.right());
    EXPECT_GE(label->sizeHint().height(), metrics.height() + frame.top() + frame.bottom());
}

TEST_F(ToolLabelTest, TabbingOntoItShowsTheFocus) {
    const QImage unfocused = label->grab().toImage();
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    label->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(label->hasFocus());
    EXPECT_NE(label->grab().toImage(), unfocused);
}

// The label shows what its action is: the short caption without the menu's mnemonic, enabled
// and shown with it, held down while checked; and it can be handed another action.
TEST_F(ToolLabelTest, ItFollowsItsAction) {
    EXPECT_EQ(label->objectName(), "lblFakeToolBar(3)");
    EXPECT_EQ(label->action(), command);
    EXPECT_EQ(label->text(), "Insert Segment");
    command->setEnabled(false);
    EXPECT_FALSE(label->isEnabled());
    command->setEnabled(true);
    EXPECT_TRUE(label->isEnabled());
    command->setVisible(false);
    EXPECT_FALSE(label->isVisible());
    command->setVisible(true);
    EXPECT_TRUE(label->isVisible());

    const QImage up = label->grab().toImage();
    command->setCheckable(true);
    command->setChecked(true);
    EXPECT_NE(label->grab().toImage(), up);
    command->setChecked(false);
    EXPECT_EQ(label->grab().toImage(), up);

    QAction other(QStringLiteral("Convert SX file to binary format"));
    other.setIconText(QStringLiteral("Convert SX file"));
    QSignalSpy otherClicks{&other, &QAction::triggered};
    label->setAction(&other);
    EXPECT_EQ(label->text(), "Convert SX file");
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(otherClicks.size(), 1);
    EXPECT_EQ(clicks.size(), 0);
    command->setEnabled(false);  // the old action no longer speaks for the label
    EXPECT_TRUE(label->isEnabled());
}

}  // namespace
}  // namespace lumetra

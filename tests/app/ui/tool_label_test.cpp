// A tool label runs its command on a click or from the keyboard, never while disabled, is
// wide enough for its caption, and shows where the keyboard focus is.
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
    ToolLabel* label = new ToolLabel(3, QStringLiteral("Insert Segment"), &window);
    QSignalSpy clicks{label, &ToolLabel::clicked};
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
        label->setEnabled(c.enabled);
        c.act(label);
        EXPECT_EQ(clicks.size(), c.runs) << c.what;
    }
}

TEST_F(ToolLabelTest, ItIsWideAndTallEnoughForItsCaption) {
    const QFontMetrics metrics(label->font());
    const QString caption = QStringLiteral("Edit Aux Segment");
    label->setText(caption);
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

}  // namespace
}  // namespace lumetra

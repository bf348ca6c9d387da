// SPDX-License-Identifier: GPL-3.0-or-later
// Tab through a panel made after its window: its fields come where the panel's place is.
#include "common/ui/tab_order.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace lumetra {
namespace {

class TabOrderTest : public ::testing::Test {
protected:
    // A frame named `name` with fields name0, name1, ... (none for 0).
    QWidget* panel(const QString& name, int fields, QWidget* parent = nullptr) {
        auto* frame = new QFrame(parent ? parent : &window);
        frame->setObjectName(name);
        auto* layout = new QVBoxLayout(frame);
        layout->addWidget(new QLabel(name, frame));
        for (int i = 0; i < fields; ++i) {
            auto* field = new QLineEdit(frame);
            field->setObjectName(name + QString::number(i));
            layout->addWidget(field);
        }
        return frame;
    }
    // The names of the fields Tab visits, from the window round.
    QStringList tabOrder() const {
        QStringList names;
        for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus) names << w->objectName();
        return names;
    }

    QWidget window;
};

TEST_F(TabOrderTest, TheLatePanelsFieldsFollowThoseOfTheWidgetBefore) {
    QWidget* a = panel("a", 2);
    panel("c", 2);
    QWidget* b = panel("b", 2);
    ASSERT_EQ(tabOrder(), (QStringList{"a0", "a1", "c0", "c1", "b0", "b1"}));
    FollowInTabOrder(a, b);
    EXPECT_EQ(tabOrder(), (QStringList{"a0", "a1", "b0", "b1", "c0", "c1"}));
}

TEST_F(TabOrderTest, AWidgetWithoutFieldsIsFollowedFromTheLastFieldAheadOfIt) {
    panel("a", 1);
    QWidget* e = panel("e", 0);
    panel("c", 1);
    QWidget* b = panel("b", 1);
    FollowInTabOrder(e, b);
    EXPECT_EQ(tabOrder(), (QStringList{"a0", "b0", "c0"}));
}

TEST_F(TabOrderTest, AFieldMadeLateInTheWidgetBeforeIsFollowed) {
    QWidget* a = panel("a", 1);
    panel("c", 1);
    panel("late", 1, a);
    QWidget* b = panel("b", 1);
    FollowInTabOrder(a, b);
    EXPECT_EQ(tabOrder(), (QStringList{"a0", "c0", "late0", "b0"}));
}

TEST_F(TabOrderTest, APanelWhoseFieldsWereMovedIsFollowedFromItsLastField) {
    QWidget* a = panel("a", 1);
    panel("c", 1);
    QWidget* b = panel("b", 2);
    QWidget* d = panel("d", 1);
    FollowInTabOrder(a, b);
    // The frame of b is still at the end of the chain; its fields are not.
    FollowInTabOrder(b, d);
    EXPECT_EQ(tabOrder(), (QStringList{"a0", "b0", "b1", "d0", "c0"}));
}

TEST_F(TabOrderTest, NothingAheadLeavesTheOrderAlone) {
    QWidget* e = panel("e", 0);
    panel("c", 1);
    QWidget* b = panel("b", 1);
    FollowInTabOrder(e, b);
    EXPECT_EQ(tabOrder(), (QStringList{"c0", "b0"}));
}

}  // namespace
}  // namespace lumetra

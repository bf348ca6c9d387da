// SPDX-License-Identifier: GPL-3.0-or-later
// lblFakeToolBar(i): a clickable caption in a raised panel, one of the main window's tool row.
// It stands for a command's action: it shows the action's icon text (the row's short
// caption), is enabled and shown as the action is, looks held down while a checkable action
// is checked, and a click, or Space or Enter while it has the keyboard focus, triggers the
// action. While the mouse button is held on it its background is the window's field colour.
//
// It paints its caption itself rather than being a QLabel: a label that takes the keyboard
// focus keeps a text document for selecting its text, and the tools take the focus. Screen
// readers see it as the button it acts as (tool_label_accessible.h).
#pragma once

#include <QAction>
#include <QFrame>
#include <QPointer>
#include <QString>

namespace lumetra {

class ToolLabel : public QFrame {
    Q_OBJECT
public:
    ToolLabel(int index, QAction* action, QWidget* parent = nullptr);

    QAction* action() const { return action_; }
    // From now on the label stands for `action`.
    void setAction(QAction* action);
    QString text() const { return text_; }
    // What a click does: the action runs, if the label is enabled.
    void trigger();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void followAction();
    void setPressed(bool pressed);
    bool heldDown() const;

    QPointer<QAction> action_;
    QString text_;
    bool pressed_ = false;
};

}  // namespace lumetra

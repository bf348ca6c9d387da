// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool_label.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "common/qt/indexed_name.h"
#include "tool_label_accessible.h"

namespace lumetra {
namespace {

// Space between the panel's inside edge and the caption. The caption is further indented by
// half an "x" from the left, in a panel an "x" wider than margins and caption.
constexpr int kMargin = 2;
// The caption is a single line, left-aligned and centred vertically.
constexpr int kCaptionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

}  // namespace

ToolLabel::ToolLabel(int index, QAction* action, QWidget* parent) : QFrame(parent) {
    setObjectName(Indexed("lblFakeToolBar", index));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setFocusPolicy(Qt::TabFocus);  // reachable with the keyboard; Space or Enter runs it
    QAccessible::installFactory(ToolLabelAccessible::create);  // the same factory is kept once
    setAction(action);
}

void ToolLabel::setAction(QAction* action) {
    // The old action's connections to this label are dropped, so its changes no longer reach the
    // label.
    if (action_) action_->disconnect(this);
    action_ = action;
    connect(action_, &QAction::changed, this, &ToolLabel::followAction);
    // `action` must be non-null, since followAction reads it without a check.
    followAction();
}

void ToolLabel::followAction() {
    setEnabled(action_->isEnabled());
    setVisible(action_->isVisible());
    const QString text = action_->iconText();
    if (text != text_) {
        // A new caption changes the size hint, so the layout is asked to resize the label. Screen
        // readers are told of the name change only when the caption actually changed.
        text_ = text;
        updateGeometry();
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    // The checked state is announced on every action change, since the label does not track
    // whether checking changed.
    QAccessible::State checked;
    checked.checked = true;
    QAccessibleStateChangeEvent held(this, checked);
    QAccessible::updateAccessibility(&held);
    update();
}

QSize ToolLabel::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const QSize caption = metrics.size(Qt::TextSingleLine, text_);
    const QMargins frame = contentsMargins();
    // The panel is an "x" wider than caption and margins, less the two margins already counted.
    // With a 40-px caption and a 7-px "x": indent 7 - 4 = 3, width 40 + 4 + 3 plus the frame.
    const int indent = std::max(0, metrics.horizontalAdvance(u'x') - 2 * kMargin);
    return {caption.width() + 2 * kMargin + indent + frame.left() + frame.right(),
            caption.height() + 2 * kMargin + frame.top() + frame.bottom()};
}

// The minimum equals the hint, so a layout never clips the caption.
QSize ToolLabel::minimumSizeHint() const { return sizeHint(); }

void ToolLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The field colour is filled before the frame is drawn, so the frame stays on top of it.
    if (heldDown()) painter.fillRect(rect(), palette().color(QPalette::Base));
    drawFrame(&painter);
    QRect caption = contentsRect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // The caption is indented half an "x" from the left, less the margin already applied. With a
    // 7-px "x" that is 7 / 2 - 2 = 1 px.
    caption.setLeft(caption.left() + std::max(0, fontMetrics().horizontalAdvance(u'x') / 2 - kMargin));
    style()->drawItemText(&painter, caption, kCaptionFlags, palette(), isEnabled(), text_, foregroundRole());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = contentsRect();
        // The focus frame's background matches the field colour while the label is held down.
        focus.backgroundColor = palette().color(heldDown() ? QPalette::Base : backgroundRole());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// The label looks held down while the mouse button is pressed on it, or while its action is
// checked.
bool ToolLabel::heldDown() const { return pressed_ || (action_ && action_->isChecked()); }

void ToolLabel::trigger() {
    if (isEnabled() && action_) action_->trigger();
}

void ToolLabel::setPressed(bool pressed) {
    if (pressed == pressed_) return;
    pressed_ = pressed;
    update();
}

void ToolLabel::mousePressEvent(QMouseEvent* event) {
    // Only a left press on an enabled label shows the pressed look.
    if (event->button() == Qt::LeftButton && isEnabled()) setPressed(true);
}

void ToolLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The pressed look clears on any left release, but only a release inside the label triggers,
    // so dragging off cancels the click.
    setPressed(false);
    if (rect().contains(event->position().toPoint())) trigger();
}

void ToolLabel::keyPressEvent(QKeyEvent* event) {
    if (isEnabled() && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                        event->key() == Qt::Key_Enter))
        trigger();
    else
        QFrame::keyPressEvent(event);
}

}  // namespace lumetra

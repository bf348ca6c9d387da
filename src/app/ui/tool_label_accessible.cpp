// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool_label_accessible.h"

#include "tool_label.h"

namespace lumetra {

// The label is reported with the Button role.
ToolLabelAccessible::ToolLabelAccessible(ToolLabel* label) : QAccessibleWidget(label, QAccessible::Button) {}

QAccessibleInterface* ToolLabelAccessible::create(const QString& className, QObject* object) {
    auto* label = qobject_cast<ToolLabel*>(object);
    // The class name is compared exactly, so subclasses of ToolLabel, and every other class, get
    // null and are left to other factories.
    if (!label || className != QLatin1String(ToolLabel::staticMetaObject.className())) return nullptr;
    return new ToolLabelAccessible(label);
}

ToolLabel* ToolLabelAccessible::label() const { return static_cast<ToolLabel*>(widget()); }

QString ToolLabelAccessible::text(QAccessible::Text t) const {
    // With no accessible name set, the caption serves as the name.
    if (t == QAccessible::Name && label()->accessibleName().isEmpty()) return label()->text();
    return QAccessibleWidget::text(t);
}

QAccessible::State ToolLabelAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // The checkable and checked states are reported only for a checkable action.
    if (const QAction* action = label()->action(); action && action->isCheckable()) {
        state.checkable = true;
        state.checked = action->isChecked();
    }
    return state;
}

QStringList ToolLabelAccessible::actionNames() const {
    // The press action is listed first, ahead of the widget's own actions.
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void ToolLabelAccessible::doAction(const QString& actionName) {
    // Press runs the action through trigger, so a disabled label does nothing.
    if (actionName == pressAction()) label()->trigger();
    else QAccessibleWidget::doAction(actionName);
}

}  // namespace lumetra

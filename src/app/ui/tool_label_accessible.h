// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology sees of a ToolLabel: a button named by its caption, checkable and
// checked as its action is, that its press action triggers.
#pragma once

#include <QAccessibleWidget>

namespace lumetra {

class ToolLabel;

class ToolLabelAccessible : public QAccessibleWidget {
public:
    explicit ToolLabelAccessible(ToolLabel* label);

    // The accessibility factory for ToolLabel; every other class is left to the others.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    ToolLabel* label() const;
};

}  // namespace lumetra

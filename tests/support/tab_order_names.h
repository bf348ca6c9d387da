// SPDX-License-Identifier: GPL-3.0-or-later
// The order in which Tab reaches the fields of a panel, by their names.
#pragma once

#include <QStringList>
#include <QWidget>
#include <string>

namespace lumetra::test {

// The names of the fields of `panel` that Tab reaches, in the order it reaches them; a run
// of port slots counts once, as how many are free depends on the computer.
inline std::string TabOrderIn(const QWidget* panel) {
    QStringList names;
    const QWidget* top = panel->window();
    for (QWidget* w = top->nextInFocusChain(); w != top; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled()) continue;
        if (!panel->isAncestorOf(w)) continue;
        const QString name = w->objectName().startsWith("optPortNum(") ? "optPortNum" : w->objectName();
        if (names.isEmpty() || names.back() != name) names << name;
    }
    return names.join(' ').toStdString();
}

}  // namespace lumetra::test

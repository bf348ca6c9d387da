// SPDX-License-Identifier: GPL-3.0-or-later
#include "tab_order.h"

#include <QList>
#include <QWidget>

namespace lumetra {
namespace {

bool TakesTab(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) != 0;
}

bool Within(const QWidget* outer, const QWidget* widget) {
    return widget == outer || outer->isAncestorOf(widget);
}

}  // namespace

QWidget* EdgeFieldInTabOrder(const QWidget* panel, bool first) {
    // Fields made late or moved for Tab need not follow the panel in the chain, so the whole
    // window's chain is walked for the panel's own.
    const QWidget* top = panel->window();
    QWidget* edge = nullptr;
    for (QWidget* w = top->nextInFocusChain(); w != top; w = w->nextInFocusChain()) {
        if (w == panel || !Within(panel, w) || !TakesTab(w) || !w->isVisible() || !w->isEnabled()) continue;
        edge = w;
        if (first) break;
    }
    return edge;
}

void FollowInTabOrder(QWidget* before, QWidget* panel) {
    // The chain is a ring through the whole window, and the parts of `before` need not lie
    // together in it (some may have been made late, or moved, themselves): it is walked all
    // the way round for the last field of `before`, the last field ahead of `before` itself,
    // and the panel's fields in their order.
    QWidget* top = before->window();
    QWidget* lastOwn = nullptr;
    QWidget* lastField = nullptr;
    QWidget* aheadOfBefore = nullptr;
    QList<QWidget*> fields;
    for (QWidget* w = top->nextInFocusChain(); w != top; w = w->nextInFocusChain()) {
        if (TakesTab(w) && Within(panel, w)) {
            fields << w;
            continue;
        }
        if (TakesTab(w)) {
            lastField = w;
            if (Within(before, w)) lastOwn = w;
        }
        if (w == before) aheadOfBefore = lastField;
    }
    QWidget* anchor = lastOwn ? lastOwn : aheadOfBefore;
    // With nothing to follow, the fields stay where they are.
    if (!anchor) return;
    for (QWidget* field : fields) {
        QWidget::setTabOrder(anchor, field);
        anchor = field;
    }
}

}  // namespace lumetra

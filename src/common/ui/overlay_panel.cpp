// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay_panel.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <algorithm>

#include "tab_order.h"

namespace lumetra {

OverlayPanel::OverlayPanel(QWidget* parent) : QFrame(parent) {
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    if (parent) parent->installEventFilter(this);
}

void OverlayPanel::showOver(QPoint at) {
    wanted_ = at;
    filling_ = false;
    present();
}

void OverlayPanel::showFilling() {
    filling_ = true;
    present();
}

void OverlayPanel::present() {
    show();
    raise();
    fit();
    // As a dialog does, the frame takes the keyboard focus: the next Tab goes into its fields.
    if (!isAncestorOf(QApplication::focusWidget())) setFocus(Qt::OtherFocusReason);
}

bool OverlayPanel::focusNextPrevChild(bool next) {
    QWidget* edge = hasFocus() ? EdgeFieldInTabOrder(this, next) : nullptr;
    if (!edge) return QFrame::focusNextPrevChild(next);
    edge->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QSize OverlayPanel::need() const {
    return filling_ ? minimumSizeHint() : sizeHint().expandedTo(minimumSizeHint());
}

bool OverlayPanel::event(QEvent* event) {
    const bool done = QFrame::event(event);
    if (event->type() == QEvent::LayoutRequest && isVisible()) fit();
    if (event->type() == QEvent::Hide) holdRoom();
    return done;
}

bool OverlayPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && isVisible()) {
        if (event->type() == QEvent::Resize) place();
        // The panels laid out in the parent may have grown under this one.
        if (event->type() == QEvent::LayoutRequest) holdRoom();
    }
    return QFrame::eventFilter(watched, event);
}

void OverlayPanel::fit() {
    QWidget* area = parentWidget();
    if (!area) return;
    // A window kept at a fixed width grows to the panel's width; its height follows the room
    // the parent holds.
    const int lackWidth = need().width() - area->width();
    QWidget* top = window();
    if (lackWidth > 0 && top->minimumWidth() == top->maximumWidth()) top->setFixedWidth(top->width() + lackWidth);
    holdRoom();
    place();
}

void OverlayPanel::place() {
    QWidget* area = parentWidget();
    if (filling_) {
        setGeometry(area->rect());
        return;
    }
    resize(need());
    move(std::clamp(wanted_.x(), 0, std::max(0, area->width() - width())),
         std::clamp(wanted_.y(), 0, std::max(0, area->height() - height())));
}

// The parent is at least as tall as its open panels need, so that neither the window's own
// fitting nor the user can cut them; closed, they give the room back.
void OverlayPanel::holdRoom() {
    QWidget* area = parentWidget();
    if (!area) return;
    int tallest = 0;
    for (const OverlayPanel* panel : area->findChildren<const OverlayPanel*>(Qt::FindDirectChildrenOnly))
        if (panel->isVisible()) tallest = std::max(tallest, panel->need().height());
    // A minimum set on the parent stands in for its layout's: keep the larger.
    if (tallest > 0 && area->layout()) tallest = std::max(tallest, area->layout()->totalMinimumSize().height());
    if (area->minimumHeight() != tallest) area->setMinimumHeight(tallest);
}

}  // namespace lumetra

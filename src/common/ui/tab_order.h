// SPDX-License-Identifier: GPL-3.0-or-later
// Tab order for widgets made after their window: Qt puts a new widget's fields at the end of
// the window's tab chain, whatever its place on the screen.
#pragma once

class QWidget;

namespace lumetra {

// Tab goes from the last field of `before` (or from `before` itself) through the fields of
// `panel`, in their own order, and on to where it went from `before` until now.
void FollowInTabOrder(QWidget* before, QWidget* panel);

// The first (or, with `first` false, the last) field of `panel` that Tab can reach now: shown,
// enabled and taking Tab. Null when it has none.
QWidget* EdgeFieldInTabOrder(const QWidget* panel, bool first);

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// Steps of the history: edits in place joined into one change (a slider drag writes the same
// field many times over, and its step keeps only where each record started and where it
// ended), and how a step reads in the Edit menu and the History panel.
#pragma once

#include <string>
#include <string_view>

#include "session/core/session_change.h"

namespace lumetra {

// `later` made right after `earlier`, both edits in place of the same name: `earlier` now
// runs from its own "before" to `later`'s "after", a record only one of them touched keeping
// that one's version on its other side. False, and nothing changed, for any other pair.
bool JoinChange(SessionChange& earlier, const SessionChange& later);

// An edit in place that leaves every record it touched as it found it.
bool ChangesNothing(const SessionChange& change);

// "Set All Ch 1 Brightness, segments 1–1600", "Edit Time, segment 5"; "Edit" stands in
// for an unnamed action.
std::string StepCaption(std::string_view action, int first, int last);

}  // namespace lumetra

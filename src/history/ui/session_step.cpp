// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_step.h"

#include <QString>
#include <algorithm>

#include "history/core/history_steps.h"
#include "session/core/session_document.h"

namespace lumetra {
namespace {

// Set All steps share this id; QUndoStack offers a merge only when the new and top commands share
// an id other than -1.
constexpr int kJoiningStep = 1;

}  // namespace

SessionStep::SessionStep(SessionDocument& session, std::vector<SessionChange> changes)
    : session_(session), changes_(std::move(changes)) {
    const auto named = std::find_if(changes_.begin(), changes_.end(),
                                    [](const SessionChange& c) { return !c.action.empty(); });
    // The first change that names an action gives the caption; with none, StepCaption gets an
    // empty name.
    const std::string action = named == changes_.end() ? std::string() : named->action;
    setText(QString::fromStdString(StepCaption(action, firstRecord(), lastRecord())));
    // An action that came back to where it began leaves no step.
    setObsolete(std::all_of(changes_.begin(), changes_.end(), ChangesNothing));
}

// A failed write leaves the session as it was and throws on; the stack keeps its index, so
// the menu still offers the same step.
void SessionStep::undo() {
    // Newest first, so a change made on top of another is undone before it.
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) session_.applyChange(*change, false);
    done_ = false;
}

void SessionStep::redo() {
    // done_ starts true: the push that adds the step calls redo, and the session already holds its
    // changes.
    if (done_) return;
    for (const SessionChange& change : changes_) session_.applyChange(change, true);
    done_ = true;
}

bool SessionStep::singleEdit() const {
    return changes_.size() == 1 && !changes_.front().structural;
}

bool SessionStep::setAll() const {
    return singleEdit() && changes_.front().action.rfind("Set All ", 0) == 0;
}

int SessionStep::id() const { return setAll() ? kJoiningStep : -1; }

bool SessionStep::mergeWith(const QUndoCommand* other) {
    // Only another Set All step with the same caption, so the same action and range, joins; its
    // one change extends this one.
    if (other->id() != kJoiningStep || other->text() != text()) return false;
    JoinChange(changes_.front(), static_cast<const SessionStep*>(other)->changes_.front());
    // A drag back to its start leaves an obsolete step for the stack to drop.
    setObsolete(ChangesNothing(changes_.front()));
    return true;
}

int SessionStep::firstRecord() const {
    int first = 0;
    for (const SessionChange& change : changes_)
        if (change.firstRecord() > 0) first = first == 0 ? change.firstRecord() : std::min(first, change.firstRecord());
    return first;
}

int SessionStep::lastRecord() const {
    int last = 0;
    for (const SessionChange& change : changes_) last = std::max(last, change.lastRecord());
    return last;
}

std::size_t SessionStep::bytes() const {
    std::size_t total = sizeof(*this);
    for (const SessionChange& change : changes_) total += change.bytes();
    return total;
}

}  // namespace lumetra

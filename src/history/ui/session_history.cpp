// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_history.h"

#include <algorithm>

#include "common/core/file_error.h"
#include "common/qt/core_text.h"
#include "history/core/history_steps.h"
#include "session/core/session_document.h"
#include "session_step.h"

namespace lumetra {

SessionHistory::SessionHistory(SessionDocument& session, QObject* parent) : QObject(parent), session_(session) {
    stack_.setUndoLimit(kMostSteps);
    session_.setChangeListener([this](SessionChange change) { collect(std::move(change)); },
                               [this] { closeStep(); });
    connect(&stack_, &QUndoStack::indexChanged, this, &SessionHistory::followStack);
}

// The moves of a drag each rewrite the same records: they join as they come.
void SessionHistory::collect(SessionChange change) {
    if (!pending_.empty() && JoinChange(pending_.back(), change)) return;
    pending_.push_back(std::move(change));
}

void SessionHistory::closeStep() {
    if (pending_.empty()) return;
    auto* step = new SessionStep(session_, std::exchange(pending_, {}));
    if (step->isObsolete()) {
        delete step;
        // Back where the action began: changed or not as the stack says.
        followStack(stack_.index());
        return;
    }
    quiet_ = true;
    stack_.push(step);
    dropOldest();
    quiet_ = false;
}

// A QUndoStack drops its oldest steps only by count: past the memory bound the history is
// made anew from the newest steps' changes, the saved state kept where it was.
void SessionHistory::dropOldest() {
    std::vector<std::size_t> sizes;
    std::size_t total = 0;
    for (int i = 0; i < stack_.count(); ++i) {
        sizes.push_back(static_cast<const SessionStep*>(stack_.command(i))->bytes());
        total += sizes.back();
    }
    if (total <= kMostBytes) return;
    int first = 0;
    while (first + 1 < stack_.count() && total > kMostBytes / 4 * 3) total -= sizes[static_cast<std::size_t>(first++)];
    std::vector<std::vector<SessionChange>> kept;
    for (int i = first; i < stack_.count(); ++i)
        kept.push_back(static_cast<SessionStep*>(const_cast<QUndoCommand*>(stack_.command(i)))->takeChanges());
    // A push leaves nothing to redo, so every kept step is made.
    const int clean = stack_.cleanIndex() - first;
    stack_.clear();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (static_cast<int>(i) == clean) stack_.setClean();
        stack_.push(new SessionStep(session_, std::move(kept[i])));
    }
    if (clean == static_cast<int>(kept.size())) stack_.setClean();
    else if (clean < 0) changedWhenSaved_ = true;  // the saved state is no longer in reach
}

void SessionHistory::reset() {
    pending_.clear();
    quiet_ = true;
    stack_.clear();
    quiet_ = false;
    shownIndex_ = stack_.index();
    changedWhenSaved_ = session_.dataChanged();
}

void SessionHistory::markSaved() {
    closeStep();
    stack_.setClean();
    changedWhenSaved_ = false;
    session_.setDataChanged(false);
}

void SessionHistory::undo() { move(&QUndoStack::undo); }

void SessionHistory::redo() { move(&QUndoStack::redo); }

void SessionHistory::move(void (QUndoStack::*step)()) {
    closeStep();
    try {
        (stack_.*step)();
    } catch (const FileError& e) {
        emit failed(ErrorText(e));
    }
}

// Back at the saved state the session counts as unchanged; anywhere else as changed.
void SessionHistory::followStack(int index) {
    session_.setDataChanged(!stack_.isClean() || changedWhenSaved_);
    const int shown = std::exchange(shownIndex_, index);
    if (quiet_ || index == shown) return;
    // Undoing takes back the step below the old index; redoing makes the one below the new.
    const auto* step = static_cast<const SessionStep*>(stack_.command(std::min(shown, index)));
    if (step) emit restored(step->firstRecord(), step->lastRecord());
}

}  // namespace lumetra

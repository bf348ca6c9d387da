#include "session_history.h"

#include <QTimer>
#include <algorithm>

#include "common/core/file_error.h"
#include "common/qt/core_text.h"
#include "session/core/session_document.h"
#include "session_step.h"

namespace lumetra {

SessionHistory::SessionHistory(SessionDocument& session, QObject* parent) : QObject(parent), session_(session) {
    stack_.setUndoLimit(kMostSteps);
    session_.setChangeListener([this](SessionChange change) { collect(std::move(change)); });
    connect(&stack_, &QUndoStack::indexChanged, this, &SessionHistory::followStack);
}

void SessionHistory::collect(SessionChange change) {
    if (pending_.empty()) QTimer::singleShot(0, this, &SessionHistory::closeStep);
    pending_.push_back(std::move(change));
}

void SessionHistory::closeStep() {
    if (pending_.empty()) return;
    quiet_ = true;
    stack_.push(new SessionStep(session_, std::exchange(pending_, {})));
    quiet_ = false;
}

// The limit can only change while the stack is empty: a full stack of the largest steps
// this session can make (every record before and after) stays within kMostBytes.
void SessionHistory::reset() {
    pending_.clear();
    quiet_ = true;
    stack_.clear();
    const std::size_t largestStep = 2 * sizeof(SegmentRecord) * std::max(1, session_.totalRecords()) + 256;
    stack_.setUndoLimit(static_cast<int>(std::clamp<std::size_t>(kMostBytes / largestStep, 100, kMostSteps)));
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
    if (step) emit restored(step->firstRecord(), step->lastRecord(), step->structural());
}

}  // namespace lumetra

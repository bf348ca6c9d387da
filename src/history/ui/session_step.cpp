#include "session_step.h"

#include <QString>
#include <algorithm>

#include "history/core/step_caption.h"
#include "session/core/session_document.h"

namespace lumetra {

SessionStep::SessionStep(SessionDocument& session, std::vector<SessionChange> changes)
    : session_(session), changes_(std::move(changes)) {
    int first = 0;
    int last = 0;
    std::string action;
    for (const SessionChange& change : changes_) {
        if (action.empty()) action = change.action;
        first = first == 0 ? change.firstRecord() : std::min(first, change.firstRecord());
        last = std::max(last, change.lastRecord());
    }
    setText(QString::fromStdString(StepCaption(action, first, last)));
}

// A failed write leaves the session as it was and throws on; the stack keeps its index, so
// the menu still offers the same step.
void SessionStep::undo() {
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) session_.applyChange(*change, false);
    done_ = false;
}

void SessionStep::redo() {
    if (done_) return;
    for (const SessionChange& change : changes_) session_.applyChange(change, true);
    done_ = true;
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

bool SessionStep::structural() const {
    return std::any_of(changes_.begin(), changes_.end(), [](const SessionChange& c) { return c.structural; });
}

std::size_t SessionStep::bytes() const {
    std::size_t total = sizeof(*this);
    for (const SessionChange& change : changes_) total += change.bytes();
    return total;
}

}  // namespace lumetra

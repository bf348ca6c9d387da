#include "session_step.h"

#include <QString>
#include <algorithm>

#include "history/core/step_caption.h"
#include "session/core/session_document.h"

namespace lumetra {

SessionStep::SessionStep(SessionDocument& session, std::vector<SessionChange> changes,
                         int actionNumber)
    : session_(session), changes_(std::move(changes)), actionNumber_(actionNumber) {
    const auto named = std::find_if(changes_.begin(), changes_.end(),
                                    [](const SessionChange& c) { return !c.action.empty(); });
    const std::string action = named == changes_.end() ? std::string() : named->action;
    setText(QString::fromStdString(StepCaption(action, firstRecord(), lastRecord())));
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

namespace {

constexpr int kJoiningStep = 1;

// The records `later` touched that `earlier` did not, in record order with `earlier`'s.
std::vector<RecordEdit> Union(const std::vector<RecordEdit>& kept, const std::vector<RecordEdit>& added) {
    std::vector<RecordEdit> all = kept;
    for (const RecordEdit& edit : added)
        if (std::none_of(kept.begin(), kept.end(), [&](const RecordEdit& k) { return k.number == edit.number; }))
            all.push_back(edit);
    std::sort(all.begin(), all.end(), [](const RecordEdit& a, const RecordEdit& b) { return a.number < b.number; });
    return all;
}

}  // namespace

bool SessionStep::singleEdit() const {
    return changes_.size() == 1 && !changes_.front().structural;
}

bool SessionStep::setAll() const {
    return singleEdit() && changes_.front().action.rfind("Set All ", 0) == 0;
}

int SessionStep::id() const {
    return setAll() || (actionNumber_ > 0 && singleEdit()) ? kJoiningStep : -1;
}

// Merged, the step runs from this step's "before" to the other's "after": a record only one
// of them touched keeps that one's version on its other side.
bool SessionStep::mergeWith(const QUndoCommand* other) {
    if (other->id() != kJoiningStep || other->text() != text()) return false;
    const auto* step = static_cast<const SessionStep*>(other);
    if (!(setAll() && step->setAll()) &&
        !(actionNumber_ > 0 && step->actionNumber_ == actionNumber_))
        return false;
    const SessionChange& later = step->changes_.front();
    SessionChange& change = changes_.front();
    change.before = Union(change.before, later.before);
    change.after = Union(later.after, change.after);
    setObsolete(change.before.size() == change.after.size() &&
                std::equal(change.before.begin(), change.before.end(), change.after.begin(),
                           [](const RecordEdit& a, const RecordEdit& b) { return a.record == b.record; }));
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

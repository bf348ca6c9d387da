// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history of the open session. Every change the session document reports joins
// the step under way; the step goes onto the stack where the document says it ends: when
// the user action that opened it closes it, or at once for a change made outside any.
// Undo and redo write through the document like any edit.
#pragma once

#include <QObject>
#include <QUndoStack>
#include <vector>

#include "session/core/session_change.h"

namespace lumetra {

class SessionDocument;

class SessionHistory : public QObject {
    Q_OBJECT
public:
    // At most this many steps and this much memory; past the memory bound the oldest steps
    // go until a quarter of it is free again.
    static constexpr int kMostSteps = 1000;
    static constexpr std::size_t kMostBytes = 64u << 20;

    SessionHistory(SessionDocument& session, QObject* parent = nullptr);

    QUndoStack& stack() { return stack_; }
    // A session opened or closed: the history starts afresh, and the session as it stands
    // is its saved state (changed or not, as the document says).
    void reset();
    // The session as it stands was saved.
    void markSaved();
    // The step under way goes onto the stack now, even while its action goes on.
    void closeStep();
    // Undo and redo of the Edit menu; a failed write is reported and the step stays.
    void undo();
    void redo();

signals:
    // Steps were taken back or made again (from the menu or the History panel); the last
    // of them touched records `first` to `last`.
    void restored(int first, int last);
    void failed(const QString& message);

private:
    void collect(SessionChange change);
    void move(void (QUndoStack::*step)());
    void followStack(int index);
    void dropOldest();

    SessionDocument& session_;
    QUndoStack stack_;
    std::vector<SessionChange> pending_;
    bool changedWhenSaved_ = false;
    // The stack's index the window shows; pushes and clearing move it without a restore.
    int shownIndex_ = 0;
    bool quiet_ = false;
};

}  // namespace lumetra

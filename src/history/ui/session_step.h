// SPDX-License-Identifier: GPL-3.0-or-later
// One step of the history: the changes one user action made to the session, taken back and
// made again through the session document, so the file follows every step.
#pragma once

#include <QUndoCommand>
#include <vector>

#include "session/core/session_change.h"

namespace lumetra {

class SessionDocument;

class SessionStep : public QUndoCommand {
public:
    // The changes are already made when the step is pushed: its first redo does nothing.
    // A step whose changes leave every record as it was is obsolete from the start.
    SessionStep(SessionDocument& session, std::vector<SessionChange> changes);

    void undo() override;
    void redo() override;
    // A run of Set All moves on one field and range (the slider's steps) is one step.
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

    int firstRecord() const;
    int lastRecord() const;
    std::size_t bytes() const;
    // The changes, for a step made anew when the history drops its oldest steps.
    std::vector<SessionChange> takeChanges() { return std::move(changes_); }

private:
    // One edit in place: the steps that may join.
    bool singleEdit() const;
    bool setAll() const;

    SessionDocument& session_;
    std::vector<SessionChange> changes_;
    bool done_ = true;
};

}  // namespace lumetra

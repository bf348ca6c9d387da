// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_availability.h"

#include <QAction>

#include "editor/ui/structure_editor.h"
#include "session/core/session_document.h"

namespace lumetra {

// Both references must outlive this object. Listening to commandsChanged lets Paste and Insert
// follow the clipboard and the segment count without the window asking.
CommandAvailability::CommandAvailability(const SessionDocument& session, const StructureEditor& structure,
                                         QObject* parent)
    : QObject(parent), session_(session), structure_(structure) {
    connect(&structure, &StructureEditor::commandsChanged, this, &CommandAvailability::refreshGrowingCommands);
}

void CommandAvailability::setGrowingCommands(QAction* paste, QAction* insert) {
    paste_ = paste;
    insert_ = insert;
}

// The two lists always flip in opposite directions. Paste's state is refreshed afterwards because
// it depends on whether the session is open.
void CommandAvailability::sessionOpen(bool open) {
    for (QAction* command : sessionCommands_) command->setEnabled(open);
    for (QAction* command : noSessionCommands_) command->setEnabled(!open);
    refreshGrowingCommands();
}

void CommandAvailability::refreshGrowingCommands() {
    if (paste_) paste_->setEnabled(session_.isOpen() && structure_.canPaste());
    // Unlike Paste, Insert depends only on the structure editor, not on whether a session is open.
    if (insert_) insert_->setEnabled(structure_.canInsert());
}

}  // namespace lumetra

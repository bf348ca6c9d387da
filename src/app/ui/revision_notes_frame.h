// SPDX-License-Identifier: GPL-3.0-or-later
// The panel that lays the revision notes over the main window's session table.
#pragma once

#include "app/core/revision_notes.h"
#include "common/ui/overlay_panel.h"

class QPlainTextEdit;

namespace lumetra {

// The parent places the frame (setGeometry) over the area it should cover; the frame
// stays hidden until notes are shown and hides again on its Close button or Escape.
class RevisionNotesFrame : public OverlayPanel {
    Q_OBJECT
public:
    explicit RevisionNotesFrame(QWidget* parent = nullptr);

    // Replaces whatever was shown with the chosen notes and shows the frame on top.
    void showNotes(RevisionNotes which);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPlainTextEdit* notesText_;
};

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The editing parts of the main window without the window: a session in a fresh home folder,
// its table and buffer, and the structure editor over them. Fixtures of the objects the main
// window hands these parts to derive from it.
#pragma once

#include "editor/ui/segment_buffer.h"
#include "editor/ui/session_table.h"
#include "editor/ui/structure_editor.h"
#include "scripted_message_boxes.h"
#include "session/core/session_document.h"
#include "temp_folder.h"

namespace lumetra::testing {

struct EditorParts {
    TempFolder home;
    test::ScriptedMessageBoxes boxes;
    SessionDocument session{home / "Backup.bak"};
    SessionTable table{boxes};
    SegmentBuffer buffer;
    StructureEditor structure{session, table, buffer, boxes, home / "Temp.clp"};
};

}  // namespace lumetra::testing

// SPDX-License-Identifier: GPL-3.0-or-later
// The revision histories shown from the Help menu, newest note first.
#pragma once

#include <string>
#include <vector>

namespace lumetra {

enum class RevisionNotes { EditorProgram, DeviceOperatingCode };

// The notes of one set, one line each, without line ends.
const std::vector<std::string>& RevisionNoteLines(RevisionNotes which);

// The notes as the text box shows them: every line followed by CR LF.
std::string RevisionNotesText(RevisionNotes which);

}  // namespace lumetra

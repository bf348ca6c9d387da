// SPDX-License-Identifier: GPL-3.0-or-later
#include "revision_notes.h"

namespace lumetra {

namespace {

// clang-format off
const std::vector<std::string>& EditorProgramNotes() {
    // Built once, on the first call, as a function-local static: C++ guarantees that one-time
    // initialisation even with concurrent callers, and the vector then lives until the program
    // exits. The entries run from the newest revision down, and one revision may take several
    // entries, one per change.
    static const std::vector<std::string> notes{
        "Rev 2.4.5 : Allow 16 Comm Ports : Redefine control keys while adjusting Aux. & BioFd. Segments",
        "Rev 2.4.4 : Set Comm Port shows pale red if unavailable; pale yellow if in use.",
        "Rev 2.4.4 : More stringent checks of the 'Time' string.",
        "Rev 2.4.3 : Work on 'decimal separator' for non-English systems. Looks Good!",
        "Rev 2.4.2 : More work on 'overwrite 1st segment' and 'segment pointing' issues.",
        "Rev 2.4.2 : Fix 'incorrect session time' displayed with Aux. segments in session.",
        "Rev 2.4.0 : Back to using dL mode to download Pxx and Uxx Sessions .",
        "Rev 2.3.2 : Increase max. number of segments per session to 1600.",
        "Rev 2.3.1 : Slow down data on some routines so faster PC won't overrun messages.",
        "Rev 2.3.1 : Default unzip factory sessions to <C:\\Program Files\\LmtrEd2_3\\Lmtr2Seshns>.",
        "Rev 2.3.0 : Pxx and Uxx Sessions downloaded in PC mode.",
        "Rev 2.2.2 : Allow eight potential COMM ports.",
        "Rev 2.2.1 : Bug fix... Close file with selected seg. >1 then Seg Buffer wouldn't update.",
        "Rev 2.2.1 : Bug fix... Session Manager won't recognize most imported albums.",
        "Rev 2.2.0 : Allow random editing of segments.",
        "Rev 2.2.0 : Bug fix... Open file with SS or Bf as #1 seg. could cause jumbled data.",
        "Rev 2.2.0 : Right click on sliders moves slider bar to clicked location.",
        "Rev 2.2.0 : Provides option to reinstate Mono-color mode in the Lumetra.",
        "Rev 2.1.0 : Bug fix...Slight round off error when uploading sessions.",
        "Rev 2.0.2 : Allows unzipping of factory sessions to hard drive.",
        "Rev 2.0.0 : New display format of session table.",
        "Rev 2.0.0 : Can send Supplemental and Biofeedback seg.s w/o reprogramming Lumetra.",
        "Rev 2.0.0 : Allows printing of session tables.",
        "Rev 2.0.0 : Bug fix...Program terminates quickly on non-English systems",
        "Rev 1.9.2 : Bug Fix... Supp. Command could load / save improperly",
        "Rev 1.9.1 : Allows global editing of segment parameters.",
        "Rev 1.8.1 : Dual Binaural Beat Frequencies added.",
        "Rev 1.8.1 : Bug Fix ... Sound tables were not being sent to Lumetra.",
        "Rev 1.7.1 : Album manager prompts user if a session can't be found.",
        "Rev 1.7.1 : Bug Fix ... <Convert Ses Files> caused empty sessions.",
        "Rev 1.7.1 : If copying last segment soft-off flags are dropped.",
        "Rev 1.7.1 : Bug Fix ...Fixes some 'Path not found' and 'Bad record number' errors.",
        "Rev 1.6 : Add Supplemental Command segments into sessions... precise setting of pitch and LFOs.",
        "Rev 1.6 : Add Biofeedback control segments into sessions.",
        "Rev 1.6 : Make volume and overall brightness software controlable (Supp. Command.",
        "Rev 1.6 : Add global biofeedback controller to alter Lumetra functions when Kivora data is present.",
        "Rev 1.6 : Abilty to run LF channels independently.",
        "Rev 1.6 : Add 'View RealTime' feature.",
    };
    // A reference is returned, so every call hands back the same vector without copying it.
    return notes;
}

// Lines 10 to 12 continue line 9; their leading blanks are part of the note.
const std::vector<std::string>& DeviceOperatingCodeNotes() {
    // Built once on the first call, like the editor's list, and in the same newest-first order;
    // each entry is one displayed line rather than one whole note.
    static const std::vector<std::string> notes{
        "Rev 2.4 : AS mode can be kept on indefinitely : toggle by pressing bottom key in AS mode.",
        "Rev 2.4 : Back to using dL mode to download Pxx and Uxx Sessions .",
        "Rev 2.3 : Pxx and Uxx Sessions downloaded in PC mode.",
        "Rev 2.2 : Code tweak...set DACs to 0 when idle...improves noise performance.",
        "Rev 2.2 : Allow Mono-color mode...set option using windows editor.",
        "Rev 2.1 : Code tweak... Round off error when displaying some numbers.",
        "Rev 2.0 : Eliminate Mono-color mode... User can uncheck 'Dual LFOs' to get mono-chromatic behavior.",
        "Rev 2.0 : Will handle Biofeedback and Supplementary data w/o changing default settings.",
        "Rev 2.0 : Supplemental commands are handled differently. Lumetra can now save a default supplemental",
        "    command in FLASH memory. When the unit is turned on these LF and pitch values are used whenever",
        "    you set the Spcl LF or Sound check boxes. They can be temporarily modified during a session by using",
        "    the command within the session. A new default can only be set with the Windows session editor.",
        "Rev 1.9 : Allows user to turn off display during Pxx & Uxx sessions.",
        "Rev 1.8 : Dual Binaural Beat Frequencies added.",
        "Rev 1.7 : Bug Fix ... Stand Alone Biofeedback session wouldn't run.",
        "Rev 1.7 : Modify mono-color mode. If #1(red) briteness = 0 then use #2(green) brite to drive LFs.",
        "Rev 1.7 : Modify mono-color mode.  use #2(green) LFO to drive LFs. if dual LFO is set",
        "Rev 1.6 : Add Supplemental Command segments into sessions... precise setting of pitch and LFOs.",
        "Rev 1.6 : Add Biofeedback control segments into sessions.",
        "Rev 1.6 : <LF #1 Brite> controls overall brightness of channel 1 & 2 when using mono-chrome mode.",
        "Rev 1.6 : Make volume and overall brightness software controlable (Supplemental Commands).",
        "Rev 1.6 : Add global biofeedback controller to alter Lumetra functions when Kivora data is present.",
        "Rev 1.6 : Bug fix ... Soft-ons & offs weren't processed within session.",
        "Rev 1.6 : Shut off internal sound by pushing buttom two buttons (when session is running).",
        "Rev 1.6 : Start stand alone Biofeed session by pushing top two buttons.",
        "Rev 1.6 : Abilty to run LF channels independently.",
        "Rev 1.6 : Add 'View RealTime' feature.",
    };
    // The same reference return as the editor's list, so callers share this one vector.
    return notes;
}
// clang-format on

}  // namespace

// Picks one of the two lists by the enum's value. Callers get a reference to a static list, which
// stays valid for the rest of the program.
const std::vector<std::string>& RevisionNoteLines(RevisionNotes which) {
    // Each named enumerator returns from inside the switch, and leaving out a default lets
    // compilers warn when a new enumerator gets no case.
    switch (which) {
        case RevisionNotes::EditorProgram:
            return EditorProgramNotes();
        case RevisionNotes::DeviceOperatingCode:
            return DeviceOperatingCodeNotes();
    }
    // Reached only for a value that names no enumerator, such as an integer cast into the enum.
    // Falling back to the editor's notes keeps the function returning a valid list instead of
    // running off its end.
    return EditorProgramNotes();
}

// Joins the chosen list into one text, ending each line with CR LF: the lines "A" and "B" give
// "A\r\nB\r\n".
std::string RevisionNotesText(RevisionNotes which) {
    // Starts empty, so an empty list gives an empty text.
    std::string text;
    for (const std::string& line : RevisionNoteLines(which)) {
        text += line;
        // The break follows each line, the last one included, so the text holds exactly as many
        // breaks as lines. Continuation lines keep their leading blanks and so show indented under
        // the note they continue.
        text += "\r\n";
    }
    // The joined text is returned by value, and every call builds it again.
    return text;
}

}  // namespace lumetra

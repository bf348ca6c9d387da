// SPDX-License-Identifier: GPL-3.0-or-later
// Which commands the session's state enables, without the window: the session's own
// commands, the ones for no session, Paste and Insert Segment.
#include <QAction>
#include <gtest/gtest.h>
#include <memory>

#include "app/ui/command_availability.h"
#include "editor/ui/segment_buffer.h"
#include "editor/ui/session_table.h"
#include "editor/ui/structure_editor.h"
#include "session/core/record_file.h"
#include "session/core/segment_record.h"
#include "session/core/session_document.h"
#include "support/editor_parts.h"
#include "support/scripted_message_boxes.h"
#include "support/session_table_fixture.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

using testing::Segments;

struct Commands : testing::EditorParts {
    // The constructor gives each action exactly one role: one is enabled only with a session, one
    // only without, and Paste and Insert Segment are the growing commands that also depend on the
    // clipboard and the room left.
    Commands() {
        availability.addSessionCommands({&sessionOnly});
        availability.addNoSessionCommands({&noSessionOnly});
        availability.setGrowingCommands(&paste, &insert);
    }
    // Writes a session of the given number of segments into the home folder, opens it and shows
    // its records in the table, so the structure editor has segments it can copy.
    void open(int segments) {
        WriteSession(home / "Relax.LM2", Segments(segments));
        session.open(home / "Relax.LM2");
        table.showSession(RecordsOf(session), "Relax.LM2", '.');
    }

    QAction sessionOnly, noSessionOnly, paste, insert;
    CommandAvailability availability{session, structure, nullptr};
};

TEST(CommandAvailability, CommandsFollowTheSessionTheClipboardAndTheRoomLeft) {
    struct Case {
        const char* what;
        int segments;   // 0: the session copied from is closed again
        bool copied;    // segments were copied to the clipboard
        bool sessionOnly, noSessionOnly, paste, insert;
    };
    // In the "full session" row the session already holds kMaxSegments, so Paste stays enabled
    // because the clipboard holds segments, while Insert Segment is disabled because no segment
    // can be added.
    const Case cases[] = {
        {"no session, clipboard empty", 0, false, false, true, false, false},
        {"no session, clipboard full", 0, true, false, true, false, false},
        {"session, clipboard empty", 3, false, true, false, false, true},
        {"session, clipboard full", 3, true, true, false, true, true},
        {"full session", kMaxSegments, true, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new fixture, so no session or structure state is left over from the
        // case before.
        auto commands = std::make_unique<Commands>();
        // With 0 segments a 3-segment session is still opened, so there is something to copy
        // before it is closed again.
        commands->open(c.segments > 0 ? c.segments : 3);
        if (c.copied) commands->structure.copy();
        // Closing comes after the copy, so the clipboard still holds segments while no session is
        // open; that row expects Paste to be disabled all the same.
        if (c.segments == 0) commands->session.close();
        // The availability is told whether a session is still open, and the four actions are
        // checked right after.
        commands->availability.sessionOpen(c.segments > 0);
        EXPECT_EQ(commands->sessionOnly.isEnabled(), c.sessionOnly);
        EXPECT_EQ(commands->noSessionOnly.isEnabled(), c.noSessionOnly);
        EXPECT_EQ(commands->paste.isEnabled(), c.paste);
        EXPECT_EQ(commands->insert.isEnabled(), c.insert);
    }
}

// No second sessionOpen call comes after the copy, so Paste must become enabled as soon as the
// clipboard changes.
TEST(CommandAvailability, PasteFollowsTheClipboardWhileTheSessionStaysOpen) {
    Commands commands;
    commands.open(3);
    commands.availability.sessionOpen(true);
    ASSERT_FALSE(commands.paste.isEnabled());
    commands.structure.copy();
    EXPECT_TRUE(commands.paste.isEnabled());
}

}  // namespace
}  // namespace lumetra

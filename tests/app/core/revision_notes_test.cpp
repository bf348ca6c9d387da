// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "app/core/revision_notes.h"

namespace lumetra {
namespace {

// Expected number of lines and first and last lines of one note set.
struct NotesCase {
    RevisionNotes which;
    std::size_t count;
    const char* first;
    const char* last;
};

class RevisionNotesTest : public ::testing::TestWithParam<NotesCase> {};

TEST_P(RevisionNotesTest, HoldsTheNotesNewestFirst) {
    const NotesCase& c = GetParam();
    const auto& lines = RevisionNoteLines(c.which);
    ASSERT_EQ(lines.size(), c.count);
    // The newest revision is first and the oldest, Rev 1.6, is last in both sets.
    EXPECT_EQ(lines.front(), c.first);
    EXPECT_EQ(lines.back(), c.last);
}

TEST_P(RevisionNotesTest, TextEndsEveryLineWithCrLf) {
    const NotesCase& c = GetParam();
    std::string expected;
    for (const std::string& line : RevisionNoteLines(c.which)) {
        // An embedded CR or LF would add extra lines when joined, so none is allowed.
        ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        expected += line + "\r\n";
    }
    // The text form is the lines joined with CR LF after each one, the last included.
    EXPECT_EQ(RevisionNotesText(c.which), expected);
}

INSTANTIATE_TEST_SUITE_P(
    BothSets, RevisionNotesTest,
    ::testing::Values(
        NotesCase{RevisionNotes::EditorProgram, 38,
                  "Rev 2.4.5 : Allow 16 Comm Ports : Redefine control keys while adjusting Aux. "
                  "& BioFd. Segments",
                  "Rev 1.6 : Add 'View RealTime' feature."},
        NotesCase{RevisionNotes::DeviceOperatingCode, 27,
                  "Rev 2.4 : AS mode can be kept on indefinitely : toggle by pressing bottom key "
                  "in AS mode.",
                  "Rev 1.6 : Add 'View RealTime' feature."}));

TEST(RevisionNotes, OperatingCodeContinuationLinesKeepTheirIndent) {
    const auto& lines = RevisionNoteLines(RevisionNotes::DeviceOperatingCode);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Indices 9 to 11 continue the note before them and start with four spaces; every other
        // line starts with "Rev ".
        const bool continuation = i >= 9 && i <= 11;  // lines 10 to 12
        EXPECT_EQ(lines[i].starts_with("    "), continuation) << "line " << i + 1;
        EXPECT_EQ(lines[i].starts_with("Rev "), !continuation) << "line " << i + 1;
    }
    EXPECT_EQ(lines[9],
              "    command in FLASH memory. When the unit is turned on these LF and pitch values "
              "are used whenever");
    EXPECT_EQ(lines[16],
              "Rev 1.7 : Modify mono-color mode.  use #2(green) LFO to drive LFs. if dual LFO is "
              "set");
}

TEST(RevisionNotes, EditorNotesKeepBackslashesOfTheOldInstallPath) {
    // Each doubled backslash in the literal is a single backslash in the note.
    EXPECT_EQ(RevisionNoteLines(RevisionNotes::EditorProgram)[9],
              "Rev 2.3.1 : Default unzip factory sessions to "
              "<C:\\Program Files\\LmtrEd2_3\\Lmtr2Seshns>.");
}

TEST(RevisionNotes, EditorNotesAllStartWithTheirRevision) {
    // The editor set has no continuation lines.
    for (const std::string& line : RevisionNoteLines(RevisionNotes::EditorProgram))
        EXPECT_TRUE(line.starts_with("Rev ")) << line;
}

}  // namespace
}  // namespace lumetra

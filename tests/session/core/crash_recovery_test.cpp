// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "session/core/crash_recovery.h"
#include "session/core/record_file.h"
#include "session/core/segment_record.h"

namespace lumetra {
namespace {

// Builds count whole records of one fill byte, so sessions of equal size but different content
// differ only in the fill.
std::string Records(int count, char fill) {
    return std::string(static_cast<std::size_t>(count) * kRecordSize, fill);
}

// A marker holds any path, with its newline or non-UTF-8 bytes, and parsing gives back exactly the
// same bytes.
TEST(CrashRecoveryTest, MarkerNamesTheSessionByteForByte) {
    for (const std::string& path :
         {"/home/a/X.LM2", "/tmp/with\nline break.LM2", "/tmp/\xff\xfe.LM2", "/New.LM2"}) {
        const auto read = ParseRunMarker(RunMarkerText(path));
        ASSERT_TRUE(read) << path;
        EXPECT_EQ(read->native(), path);
    }
}

TEST(CrashRecoveryTest, MarkersTheEditorDidNotWriteNameNothing) {
    // The path "/x" is two characters, so dropping the last two leaves only the marker's heading,
    // with no path after it.
    const std::string heading = RunMarkerText("/x").substr(0, RunMarkerText("/x").size() - 2);
    // Each text is refused: an empty text, a bare path without the heading, the heading alone, a
    // relative path, a path with an embedded NUL, and NUL bytes only.
    for (const std::string& text :
         {std::string(), std::string("/home/a/X.LM2"), heading, heading + "relative.LM2",
          heading + std::string("/a\0b", 4), std::string(64, '\0')})
        EXPECT_FALSE(ParseRunMarker(text)) << text;
}

TEST(CrashRecoveryTest, WhatIsOfferedAfterARunThatDidNotEndProperly) {
    const std::string named = RunMarkerText("/s/X.LM2");
    const std::string unnamed = RunMarkerText("/home/new.lm2");
    const std::string saved = Records(2, 'a');
    const std::string edited = Records(2, 'b');
    using O = std::optional<std::string>;
    // Each LeftByRun lists the marker text, the saved backup and the session as found, in that
    // order; any of them may be absent.
    const struct {
        const char* what;
        LeftByRun left;
        RecoveryOffer offer;
    } cases[] = {
        {"no marker: the run ended properly", {O{}, saved, edited}, RecoveryOffer::Nothing},
        {"a marker the editor did not write", {O{"junk"}, saved, edited}, RecoveryOffer::Nothing},
        {"edits after the last save", {named, saved, edited}, RecoveryOffer::ChangedSession},
        {"a session cut short after the save",
         {named, saved, Records(1, 'a') + "xy"},
         RecoveryOffer::LostSession},
        {"a session grown by a record",
         {named, saved, saved + Records(1, 'c')},
         RecoveryOffer::ChangedSession},
        {"no edits since the save", {named, saved, saved}, RecoveryOffer::Nothing},
        {"the session is gone", {named, saved, O{}}, RecoveryOffer::LostSession},
        {"no backup to go back to", {named, O{}, edited}, RecoveryOffer::Nothing},
        {"a backup cut short", {named, saved.substr(0, 50), edited}, RecoveryOffer::Nothing},
        {"an empty backup", {named, std::string(), edited}, RecoveryOffer::Nothing},
        {"an unnamed session with edits",
         {unnamed, Records(1, 'a'), edited},
         RecoveryOffer::UnnamedSession},
        {"an unnamed session without its backup",
         {unnamed, O{}, edited},
         RecoveryOffer::UnnamedSession},
        {"an unnamed session nobody edited", {unnamed, saved, saved}, RecoveryOffer::Nothing},
        {"an unnamed session that is gone", {unnamed, saved, O{}}, RecoveryOffer::Nothing},
        {"an unnamed session cut short",
         {unnamed, saved, edited.substr(1)},
         RecoveryOffer::Nothing},
    };
    for (const auto& c : cases) EXPECT_EQ(DecideRecovery(c.left), c.offer) << c.what;
}

// A backup counts only when its size is a whole number of records from one up to
// kLargestSessionFileSize. The session is two 'z' records, so it always differs from the backup,
// and ChangedSession means the backup passed.
TEST(CrashRecoveryTest, OnlyBackupsOfSessionSizeAreOffered) {
    const std::string named = RunMarkerText("/s/X.LM2");
    const struct {
        std::size_t bytes;
        bool offered;
    } cases[] = {{kRecordSize, true},
                 {kRecordSize - 1, false},
                 {kRecordSize + 1, false},
                 {kLargestSessionFileSize, true},
                 {kLargestSessionFileSize + kRecordSize, false}};
    for (const auto& c : cases)
        EXPECT_EQ(DecideRecovery({named, std::string(c.bytes, 'a'), Records(2, 'z')}) ==
                      RecoveryOffer::ChangedSession,
                  c.offered)
            << c.bytes;
}

}  // namespace
}  // namespace lumetra

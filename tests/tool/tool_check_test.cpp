// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-tool check: findings as text or JSON, the exit status scripts rely on, albums.
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>

#include "album/core/album_file.h"
#include "devicelink/sim/device_memory.h"
#include "exchange/core/json_text.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "support/hex_bytes.h"
#include "support/temp_folder.h"
#include "support/tool_result.h"
#include "tool_commands.h"

namespace lumetra {
namespace {

using test::Tool;
using test::ToolResult;

class ToolCheckTest : public ::testing::Test {
protected:
    ToolCheckTest() {
        // The fixtures build on one another: clean is re-coded, cut changes segment 2's time and
        // is re-coded again, and broken takes cut's records with a new KindFlags and no re-code.
        std::vector<SegmentRecord> records(3, DefaultSegment('.'));
        RecodeSession(records);
        WriteSession(clean, records);
        records[1].setSegTime("7:33.3");
        RecodeSession(records);
        WriteSession(cut, records);
        records[1].KindFlags = 0x20;  // a biofeedback pair's first record alone
        WriteSession(broken, records);
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }

    testing::TempFolder folder;
    std::string clean = path("Clean.LM2");
    std::string cut = path("Cut.LM2");
    std::string broken = path("Broken.LM2");
};

TEST_F(ToolCheckTest, TextNamesThresholdsFileFindingsAndTally) {
    const ToolResult r = Tool({"check", cut});
    EXPECT_EQ(r.code, 0) << r.err;  // warnings only
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line);
    // rfind with position 0 matches only at the start, so this checks that the thresholds line
    // begins with these values.
    EXPECT_EQ(line.rfind("thresholds: time-cut > 1.0 s, abrupt-freq > 5.0 Hz", 0), 0u) << line;
    std::getline(lines, line);
    EXPECT_EQ(line, cut);
    std::getline(lines, line);
    // Segment numbers are 1-based: records[1] is reported as segment 2. 7:33.3 minus 7:28.0 is 5.3
    // s, above the 1.0 s time-cut threshold.
    EXPECT_EQ(line,
              "  warning 2         time-cut         typed 7:33.3 plays as 7:28.0 (5.3 s shorter)");
    // 0:20 + 7:28 + 0:20 is 488 s, shown as 8:08.0.
    EXPECT_NE(r.out.find("  note    -         total-time       plays 8:08.0"), std::string::npos);
    EXPECT_NE(r.out.find("  0 errors, 1 warning, 2 notes\n"), std::string::npos);
}

TEST_F(ToolCheckTest, ExitStatusFollowsErrorsAndStrictWarnings) {
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    // Status rules: warnings give 0 unless --strict makes them 1, any error gives 1, and a usage
    // error or an unreadable file gives 2, which wins over an error in another file.
    const std::vector<Case> cases = {
        {{"check", clean}, 0},
        {{"check", "--strict", clean}, 0},
        {{"check", cut}, 0},
        {{"check", "--strict", cut}, 1},
        {{"check", broken}, 1},
        {{"check", clean, broken}, 1},
        {{"check"}, 2},
        {{"check", "--fast", clean}, 2},
        {{"check", clean, path("Missing.LM2")}, 2},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        EXPECT_EQ(Tool(c.args).code, c.code) << line;
    }
}

TEST_F(ToolCheckTest, AnUnreadableFileIsNamedAndTheOthersStillChecked) {
    const ToolResult r = Tool({"check", path("Missing.LM2"), clean});
    EXPECT_EQ(r.code, 2);
    // The missing file is named on stderr, while the clean file after it is still checked and
    // listed on stdout.
    EXPECT_NE(r.err.find("Missing.LM2"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find(clean + "\n"), std::string::npos) << r.out;
}

TEST_F(ToolCheckTest, JsonCarriesSeverityCodeSegmentsMessageValuesAndFix) {
    const ToolResult r = Tool({"check", "--json", broken});
    EXPECT_EQ(r.code, 1);
    // Whole-number thresholds print without a decimal part: 1.0 s as 1 and 5.0 Hz as 5.
    EXPECT_NE(r.out.find("\"thresholds\": {\"timeCutSeconds\": 1, \"abruptFrequencyHz\": 5,"),
              std::string::npos)
        << r.out;
    EXPECT_NE(
        r.out.find(
            "{\"severity\": \"error\", \"code\": \"pair-broken\", \"segments\": [2], \"message\": "
            "\"biofeedback first record without its second record after it\", \"values\": {}, "
            "\"fix\": \"Remove segment 2\"}"),
        std::string::npos)
        << r.out;
    // The error comes from broken's lone biofeedback record; the two notes are the same ones the
    // clean file gets.
    EXPECT_NE(r.out.find("\"errors\": 1, \"warnings\": 0, \"notes\": 2}"), std::string::npos)
        << r.out;
    const ToolResult timed = Tool({"check", "--json", cut});
    EXPECT_NE(
        timed.out.find("\"values\": {\"typed\": 453.3, \"played\": 448, \"difference\": -5.3}"),
        std::string::npos)
        << timed.out;
    // A value of a single-precision field as export and show --json print it.
    std::vector<SegmentRecord> records(2, DefaultSegment('.'));
    // 8.04f has no exact binary value; the JSON must still print it as 8.04, the shortest text
    // that reads back as the same float.
    records[0].Ch1FreqStart = 8.04f;
    RecodeSession(records);
    WriteSession(path("Fine.LM2"), records);
    const ToolResult fine = Tool({"check", "--json", path("Fine.LM2")});
    EXPECT_NE(fine.out.find("\"values\": {\"Ch1FreqStart\": 8.04, \"Ch1FreqStartPlayed\": 8}"),
              std::string::npos)
        << fine.out;
}

TEST_F(ToolCheckTest, AFileNotRecodedAndAPartRecordAreErrors) {
    // As the template stores it: the last segment's mark is not yet set.
    WriteSession(path("Template.LM2"), std::vector<SegmentRecord>(3, DefaultSegment('.')));
    const ToolResult stale = Tool({"check", path("Template.LM2")});
    EXPECT_EQ(stale.code, 1);
    // Segment 3 is flagged because, as the comment above says, the template's last-segment mark is
    // not set until re-coding.
    EXPECT_NE(stale.out.find("error   3         bytes-stale"), std::string::npos) << stale.out;

    // Appending two bytes to a valid file: 3 × 45 = 135, plus 2 makes 137, not a whole number of
    // records.
    const std::string bytes = ReadWholeFile(clean, 1 << 20) + "xy";
    std::ofstream(path("Long.LM2"), std::ios::binary) << bytes;
    const ToolResult partial = Tool({"check", path("Long.LM2")});
    EXPECT_EQ(partial.code, 1);
    EXPECT_NE(partial.out.find(
                  "length-partial   137 bytes: 3 whole records of 45 bytes and 2 bytes over"),
              std::string::npos)
        << partial.out;
}

TEST_F(ToolCheckTest, AnAlbumChecksEachSessionAndItsFitInEachArea) {
    const std::string album = path("Mine.LA2");
    WriteAlbum(album, {clean, cut});
    const ToolResult r = Tool({"check", album});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(clean + "\n"), std::string::npos);
    EXPECT_NE(r.out.find(cut + "\n"), std::string::npos);
    // 83 raw bytes round up to one 128-byte image, as the album test's 107 bytes do.
    EXPECT_NE(r.out.find(album + "\n  note    -         album-fits       2 sessions, sizes 38, 38; "
                                 "all 83 bytes: an image "
                                 "of 128 bytes fits the primary area of 19968\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("fits the utility area"), std::string::npos);

    WriteAlbum(album, {clean, path("Gone.LM2")});
    const ToolResult gone = Tool({"check", album});
    // A missing session makes the status 2, and no fit note is printed because the album's size
    // cannot be worked out.
    EXPECT_EQ(gone.code, 2);
    EXPECT_EQ(gone.out.find("album-fits"), std::string::npos);
}

TEST_F(ToolCheckTest, AnAlbumsSessionsStandUnderItAndANameGivenTwiceIsCheckedOnce) {
    const std::string album = path("Mine.LA2");
    WriteAlbum(album, {clean, cut});
    const ToolResult r = Tool({"check", album, clean});
    EXPECT_EQ(r.code, 0) << r.err;
    std::vector<std::string> lines;
    std::istringstream text(r.out);
    for (std::string line; std::getline(text, line);)
        if (!line.starts_with("      ") && !line.starts_with("    note")) lines.push_back(line);
    const std::vector<std::string> expected = {
        lines.front(),  // the thresholds
        album,
        "  note    -         album-fits       2 sessions, sizes 38, 38; all 83 bytes: an image of "
        "128 bytes fits the primary area of 19968",
        "  note    -         album-fits       2 sessions, sizes 38, 38; all 83 bytes: an image of "
        "128 bytes fits the utility area of 19968",
        "  0 errors, 0 warnings, 2 notes",
        "  session 1 of 2: " + clean,
        "    0 errors, 0 warnings, 2 notes",
        "  session 2 of 2: " + cut,
        "    warning 2         time-cut         typed 7:33.3 plays as 7:28.0 (5.3 s shorter)",
        "    0 errors, 1 warning, 2 notes",
        clean + ": checked above, as session 1 of " + album,
    };
    EXPECT_EQ(lines, expected) << r.out;

    // The other way round the session is checked on its own first; JSON ties the sessions to
    // the album as well.
    const ToolResult json = Tool({"check", "--json", clean, album});
    EXPECT_EQ(json.code, 0) << json.err;
    EXPECT_NE(json.out.find("\"sessions\": [\n    {\"file\": " + JsonString(clean) +
                            ", \"checkedAbove\": true},\n    {\"file\": " + JsonString(cut) +
                            ", \"findings\": ["),
              std::string::npos)
        << json.out;
    // clean checked twice gives the single-run output followed only by the checked-above line, so
    // that line starts exactly at the single run's length.
    EXPECT_EQ(Tool({"check", clean, clean}).out.find(clean + ": checked above\n"),
              Tool({"check", clean}).out.size());
    // A session's findings count once towards the exit status, and still count.
    EXPECT_EQ(Tool({"check", "--strict", cut, album}).code, 1);
}

TEST_F(ToolCheckTest, TheSizesAreThoseTheDeviceFindsAfterTheUpload) {
    std::vector<SegmentRecord> records(5, DefaultSegment('.'));
    RecodeSession(records);
    WriteSession(path("Five.LM2"), records);
    const std::string album = path("Sizes.LA2");
    WriteAlbum(album, {path("Five.LM2"), clean, cut});
    // What the device holds after the upload the tool would send.
    DeviceMemory memory;
    std::istringstream frames(Tool({"frames", "album", album}).out);
    // Each printed frame is replayed into the simulated device memory, which then reports the
    // sessions it holds.
    for (std::string line; std::getline(frames, line);) memory.apply(test::Hex(line));
    const SessionArea area = memory.primary();
    std::string sizes;
    for (const StoredSession& s : area.sessions)
        sizes += (sizes.empty() ? "" : ", ") + std::to_string(s.size);
    // Five segments store as 62 bytes and three as 38, in the album's order.
    ASSERT_EQ(sizes, "62, 38, 38");
    const ToolResult r = Tool({"check", album});
    // The check's sizes, raw size and image size must equal those read back from the simulated
    // device.
    EXPECT_NE(r.out.find("3 sessions, sizes " + sizes + "; all " + std::to_string(area.rawSize) +
                         " bytes: an image of " + std::to_string(area.imageSize) +
                         " bytes fits the primary area"),
              std::string::npos)
        << r.out;
    // Each session alone: its own size, and all of it with an album's header.
    EXPECT_NE(r.out.find("fits alone: size 62; all 67 bytes, image 128 in the primary area"),
              std::string::npos)
        << r.out;
}

TEST_F(ToolCheckTest, ThresholdsGivenAreUsedAndImpossibleOnesRefusedByName) {
    // 30 s of bright 20 Hz flicker: outside a band of 22 to 30 Hz.
    std::vector<SegmentRecord> records(1, DefaultSegment('.'));
    SegmentRecord& s = records[0];
    // All four frequencies are set, so both channels flicker at 20 Hz for the full 30 s.
    s.Ch1FreqStart = s.Ch1FreqFinish = s.Ch2FreqStart = s.Ch2FreqFinish = 20;
    s.setSegTime("0:30.0");
    RecodeSession(records);
    WriteSession(path("Flicker.LM2"), records);
    // Without thresholds 20 Hz falls inside the default band, which ends at 25 Hz going by the
    // messages below, so a flicker-band finding appears.
    EXPECT_NE(Tool({"check", path("Flicker.LM2")}).out.find("flicker-band    "), std::string::npos);
    const ToolResult moved = Tool({"check", "--threshold", "flickerLowHz=22", "--threshold",
                                   "flickerHighHz=30", path("Flicker.LM2")});
    EXPECT_EQ(moved.code, 0) << moved.err;
    EXPECT_EQ(moved.out.find("flicker-band    "), std::string::npos) << moved.out;
    // The thresholds line shows the band given, so the output records which limits were applied.
    EXPECT_NE(moved.out.find("flicker-band 22.0 to 30.0 Hz"), std::string::npos) << moved.out;

    const struct {
        std::vector<std::string> options;
        const char* message;
    } cases[] = {
        {{"--threshold=flickerLowHz=30", "--threshold=flickerHighHz=20"},
         "--threshold: the flicker band from (30.0 Hz) must be below the flicker band to (20.0 "
         "Hz)"},
        {{"--threshold=flickerLowHz=26"},
         "--threshold: the flicker band from (26.0 Hz) must be below the flicker band to (25.0 "
         "Hz)"},
        {{"--threshold=darkBrightness=12"},
         "--threshold: the dark brightness (12) must be below the bright brightness (10)"},
        {{"--threshold=timeCutSeconds=-1"},
         "--threshold timeCutSeconds: the time difference must be a number from 0 to 3600.0 s, "
         "not -1.0 s"},
        {{"--threshold=abruptFrequencyHz=nan"},
         "--threshold abruptFrequencyHz: a number, not 'nan'"},
        {{"--threshold=flickerSeconds=inf"}, "--threshold flickerSeconds: a number, not 'inf'"},
        {{"--threshold=flickerSeconds=1e999"}, "--threshold flickerSeconds: a number, not '1e999'"},
        {{"--threshold=brightBrightness=9.5"},
         "--threshold brightBrightness: the bright brightness must be a whole number from 0 to "
         "15, not 9.5"},
        {{"--threshold=flicker=3"},
         "--threshold takes NAME=VALUE with a NAME of timeCutSeconds, abruptFrequencyHz, "
         "darkBrightness, brightBrightness, flickerLowHz, flickerHighHz, flickerSeconds, not "
         "'flicker=3'"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"check"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(clean);
        const ToolResult r = Tool(args);
        EXPECT_EQ(r.code, 2) << c.message;
        // A refused threshold stops the run before any file is checked: stdout stays empty and the
        // first stderr line is exactly the prefixed message.
        EXPECT_EQ(r.out, "") << c.message;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), std::string("lumetra-tool: ") + c.message);
    }
}

TEST_F(ToolCheckTest, ControlBytesInNamesAndTypedTimesAreShownEscaped) {
    // A name and a time text that would clear the terminal, ring and overwrite the line.
    std::vector<SegmentRecord> records(2, DefaultSegment('.'));
    records[0].setSegTime("7:33\x1b\a\r");
    RecodeSession(records);
    // ESC [2J, BEL and CR would clear the screen, ring the bell and move the cursor if printed
    // raw.
    const std::string odd = path("Odd\x1b[2J\a.LM2");
    WriteSession(odd, records);
    const ToolResult r = Tool({"check", odd});
    EXPECT_NE(r.out.find(path("Odd\\u001b[2J\\u0007.LM2") + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("typed 7:33\\u001b\\u0007\\u000d plays as 7:28.0"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find_first_of("\x1b\a\r"), std::string::npos) << r.out;
    const ToolResult gone = Tool({"check", path("Gone\x1b[2J\r.LM2")});
    EXPECT_EQ(gone.code, 2);
    // The same escaping applies to a file name in an error message on stderr.
    EXPECT_EQ(gone.err, "lumetra-tool: " + path("Gone\\u001b[2J\\u000d.LM2") +
                            ": No such file or directory\n");
}

}  // namespace
}  // namespace lumetra

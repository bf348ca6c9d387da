// lumetra-tool check: findings as text or JSON, the exit status scripts rely on, albums.
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>

#include "album/core/album_file.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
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
    EXPECT_EQ(line.rfind("thresholds: time-cut > 1.0 s, abrupt-freq > 5.0 Hz", 0), 0u) << line;
    std::getline(lines, line);
    EXPECT_EQ(line, cut);
    std::getline(lines, line);
    EXPECT_EQ(line,
              "  warning 2         time-cut         typed 7:33.3 plays as 7:28.0 (5.3 s shorter)");
    EXPECT_NE(r.out.find("  note    -         total-time       plays 8:08.0"), std::string::npos);
    EXPECT_NE(r.out.find("  0 errors, 1 warning, 2 notes\n"), std::string::npos);
}

TEST_F(ToolCheckTest, ExitStatusFollowsErrorsAndStrictWarnings) {
    struct Case {
        std::vector<std::string> args;
        int code;
    };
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
    EXPECT_NE(r.err.find("Missing.LM2"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find(clean + "\n"), std::string::npos) << r.out;
}

TEST_F(ToolCheckTest, JsonCarriesSeverityCodeSegmentsMessageValuesAndFix) {
    const ToolResult r = Tool({"check", "--json", broken});
    EXPECT_EQ(r.code, 1);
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
    EXPECT_NE(r.out.find("\"errors\": 1, \"warnings\": 0, \"notes\": 2}"), std::string::npos)
        << r.out;
    const ToolResult timed = Tool({"check", "--json", cut});
    EXPECT_NE(
        timed.out.find("\"values\": {\"typed\": 453.3, \"played\": 448, \"difference\": -5.3}"),
        std::string::npos)
        << timed.out;
}

TEST_F(ToolCheckTest, AFileNotRecodedAndAPartRecordAreErrors) {
    // As the template stores it: the last segment's mark is not yet set.
    WriteSession(path("Template.LM2"), std::vector<SegmentRecord>(3, DefaultSegment('.')));
    const ToolResult stale = Tool({"check", path("Template.LM2")});
    EXPECT_EQ(stale.code, 1);
    EXPECT_NE(stale.out.find("error   3         bytes-stale"), std::string::npos) << stale.out;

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
    EXPECT_NE(
        r.out.find(
            album +
            "\n  note    -         album-fits       2 sessions, 83 bytes raw: an image of 128 "
            "bytes fits the primary area of 19968\n"),
        std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("fits the utility area"), std::string::npos);

    WriteAlbum(album, {clean, path("Gone.LM2")});
    const ToolResult gone = Tool({"check", album});
    EXPECT_EQ(gone.code, 2);
    EXPECT_EQ(gone.out.find("album-fits"), std::string::npos);
}

}  // namespace
}  // namespace lumetra

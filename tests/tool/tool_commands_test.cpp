// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "common/core/file_error.h"
#include "session/core/biofeedback_block.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "session/core/supplemental_block.h"
#include "support/temp_folder.h"
#include "support/tool_result.h"
#include "tool_commands.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

using test::Tool;
using test::ToolResult;

std::string FileBytes(const fs::path& path) {
    return ReadWholeFile(path, 1 << 20);
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    // Searching again from at + 1 also counts overlapping matches.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Device bytes of the default segment once re-coded; only OptFlagsA depends on the position.
DeviceCode DefaultCode(std::uint8_t optFlagsA) {
    // 12 bytes of device code for DefaultSegment; flag values like 64 | 0x28 are passed in by the
    // tests.
    return {200, 40, 40, 255, 255, 51, 240, optFlagsA, 3, 1, 20, 20};
}

class ToolCommandsTest : public ::testing::Test {
protected:
    std::string file(const std::string& name) const { return (folder_ / name).string(); }

private:
    testing::TempFolder folder_;
};

TEST_F(ToolCommandsTest, NewMakesFullSessionWithFirstAndLastMarks) {
    ToolResult r = Tool({"new", "1600", file("Full.LM2")});
    ASSERT_EQ(r.code, 0) << r.err;
    // 1600 records × 45 bytes = 72000.
    EXPECT_EQ(fs::file_size(file("Full.LM2")), 72000u);

    std::vector<SegmentRecord> records = ReadSession(file("Full.LM2"));
    // Only the first record gets 0x28 and only the last 0x94; records[799], a middle one, keeps
    // the plain 64.
    EXPECT_EQ(records.front().deviceCode(), DefaultCode(64 | 0x28));
    EXPECT_EQ(records[799].deviceCode(), DefaultCode(64));
    EXPECT_EQ(records.back().deviceCode(), DefaultCode(64 | 0x94));
    for (int n = 1; n <= 1600; ++n) ASSERT_EQ(records[n - 1].SegNum, n);
    EXPECT_EQ(records.back().segTimeText(), " 0:20.0");
}

TEST_F(ToolCommandsTest, NewOfOneSegmentMarksItFirstAndLast) {
    ASSERT_EQ(Tool({"new", "1", file("One.LM2")}).code, 0);
    std::vector<SegmentRecord> records = ReadSession(file("One.LM2"));
    ASSERT_EQ(records.size(), 1u);
    // One record is both first and last, so both sets of bits are on it.
    EXPECT_EQ(records[0].OptFlagsA, 64 | 0x28 | 0x94);
}

TEST_F(ToolCommandsTest, NewRefusesBadCounts) {
    const std::string tooFew = "You must insert at least one segment in the sesson.";
    const std::string tooMany = "The maximum number of segments allowed in a session is 1600.";
    const std::string notNumber = "N must be a whole number of segments, not ";
    struct Case {
        std::string n;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"0", tooFew},
        {"-3", tooFew},
        {"1601", tooMany},
        {"99999999999999999999999", tooMany},
        {"abc", notNumber + "'abc'"},
        {"12x", notNumber + "'12x'"},
        {"2.5", notNumber + "'2.5'"},
        {"", notNumber + "''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("N = \"" + c.n + "\"");
        ToolResult r = Tool({"new", c.n, file("Bad.LM2")});
        EXPECT_NE(r.code, 0);
        EXPECT_NE(r.err.find("lumetra-tool: " + c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
        // A refused N leaves no output file and nothing on stdout.
        EXPECT_FALSE(fs::exists(file("Bad.LM2")));
    }
}

TEST_F(ToolCommandsTest, DecimalCommaGoesIntoNewSegmentTimes) {
    // --decimal-sep works before the command as two arguments or after it in the =, form.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--decimal-sep", ",", "new", "2", file("Comma.LM2")},
          std::vector<std::string>{"new", "2", file("Comma.LM2"), "--decimal-sep=,"}}) {
        ASSERT_EQ(Tool(args).code, 0);
        std::vector<SegmentRecord> records = ReadSession(file("Comma.LM2"));
        // The comma appears only in the typed time text; the device code of the last record is the
        // same as with a point.
        EXPECT_EQ(records[0].segTimeText(), " 0:20,0");
        EXPECT_EQ(records[1].deviceCode(), DefaultCode(64 | 0x94));
    }
}

TEST_F(ToolCommandsTest, ShowJsonListsEveryRecordWithItsDeviceBytes) {
    ASSERT_EQ(Tool({"new", "3", file("Three.LM2")}).code, 0);
    ToolResult r = Tool({"show", "--json", file("Three.LM2")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.front(), '[');
    // The output is one JSON array ending with "]\n".
    EXPECT_EQ(r.out.substr(r.out.size() - 2), "]\n");
    EXPECT_EQ(Count(r.out, "{\"SegNum\": "), 3);
    EXPECT_EQ(Count(r.out, "\"Kind\": \"regular\"}"), 3);
    // Record 1 is soft-on (0x28) and not last (0x80); record 3 is last with soft-off (0x94).
    EXPECT_NE(r.out.find("\"DeviceCode\": [200, 40, 40, 255, 255, 51, 240, 104, 3, 1, 20, 20]"),
              std::string::npos);
    EXPECT_NE(r.out.find("\"DeviceCode\": [200, 40, 40, 255, 255, 51, 240, 212, 3, 1, 20, 20]"),
              std::string::npos);
    EXPECT_NE(r.out.find("{\"SegNum\": 1, \"Ch1FreqStart\": 8, \"Ch1BriteStart\": 15, "
                         "\"Ch2FreqStart\": 4, \"Ch2BriteStart\": 15, \"PitchStart\": 150, "
                         "\"Ch1FreqFinish\": 8, \"Ch1BriteFinish\": 15, \"Ch2FreqFinish\": 4, "
                         "\"Ch2BriteFinish\": 15, \"PitchFinish\": 150, \"SegTime\": \" 0:20.0\", "
                         "\"TimeCode\": 200, \"Ch1FreqStartCode\": 40, \"Ch1FreqFinishCode\": 40, "
                         "\"Ch1BritePair\": 255, \"Ch2BritePair\": 255, \"PitchPair\": 51, "
                         "\"CodeBits\": 240, \"OptFlagsA\": 104, \"OptFlagsB\": 3, "
                         "\"KindFlags\": 1, \"Ch2FreqStartCode\": 20, \"Ch2FreqFinishCode\": 20, "
                         "\"DeviceCode\": ["),
              std::string::npos)
        << r.out;
}

TEST_F(ToolCommandsTest, ShowJsonStaysValidForOddValuesAndKinds) {
    SegmentRecord odd = DefaultSegment('.');
    odd.Ch1FreqStart = std::numeric_limits<float>::quiet_NaN();
    odd.Ch2FreqStart = -std::numeric_limits<float>::infinity();
    odd.Ch1FreqFinish = 0.1f;
    odd.Ch2FreqFinish = 1e30f;
    odd.SegTime = {'"', '\\', '\x01', '\x7f', '\x80', '\xff', 'a'};
    SegmentRecord supplemental = DefaultSegment('.');
    supplemental.KindFlags = 0x61;
    SegmentRecord bio = DefaultSegment('.');
    bio.KindFlags = 0x20;
    WriteSession(file("Odd.LM2"), {odd, supplemental, bio});

    ToolResult r = Tool({"show", "--json", file("Odd.LM2")});
    ASSERT_EQ(r.code, 0) << r.err;
    // NaN and −infinity have no JSON number form, so they are written as null.
    EXPECT_NE(r.out.find("\"Ch1FreqStart\": null"), std::string::npos);
    EXPECT_NE(r.out.find("\"Ch2FreqStart\": null"), std::string::npos);
    // Numbers read back as the same single-precision values.
    EXPECT_NE(r.out.find("\"Ch1FreqFinish\": 0.1,"), std::string::npos);
    EXPECT_NE(r.out.find("\"Ch2FreqFinish\": 1e+30,"), std::string::npos);
    EXPECT_NE(r.out.find(R"("SegTime": "\"\\\u0001\u007f\u0080\u00ffa")"), std::string::npos)
        << r.out;
    // KindFlags 0x61 is shown as supplemental and 0x20 as biofeedback1.
    EXPECT_NE(r.out.find("\"Kind\": \"supplemental\""), std::string::npos);
    EXPECT_NE(r.out.find("\"Kind\": \"biofeedback1\""), std::string::npos);
}

TEST_F(ToolCommandsTest, ShowListsFieldsAndDeviceBytesWithoutTouchingTheFile) {
    SegmentRecord stale = DefaultSegment(',');  // its stored code bytes were never re-coded
    stale.Ch1FreqStart = 12.5f;
    WriteSession(file("Stale.LM2"), {stale, stale});
    const std::string before = FileBytes(file("Stale.LM2"));

    ToolResult r = Tool({"--decimal-sep", ",", "show", file("Stale.LM2")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Count(r.out, "(regular)"), 2);
    EXPECT_NE(r.out.find("Ch1FreqStart=12,5 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("SegTime=\" 0:20,0\""), std::string::npos);
    // show prints the stored bytes, 64 and not the re-coded first and last values, so stale codes
    // can be seen as they are.
    EXPECT_EQ(Count(r.out, "DeviceCode 200 40 40 255 255 51 240 64 3 1 20 20\n"), 2);
    // show never writes to the file, even though its codes are stale.
    EXPECT_EQ(FileBytes(file("Stale.LM2")), before);
}

TEST_F(ToolCommandsTest, CorruptLengthsAreRefused) {
    // 0, 44 and 46 are not positive multiples of 45, so none is a whole session; an empty file is
    // refused too.
    for (std::size_t length : {0u, 44u, 46u}) {
        SCOPED_TRACE(length);
        const std::string bytes(length, '\0');
        { std::ofstream(file("Bad.LM2"), std::ios::binary) << bytes; }
        for (const char* command : {"show", "recode"}) {
            ToolResult r = Tool({command, file("Bad.LM2")});
            EXPECT_EQ(r.code, 1);
            EXPECT_NE(r.err.find("Improper file structure or file corrupt."), std::string::npos);
            EXPECT_TRUE(r.out.empty());
        }
        ToolResult json = Tool({"show", "--json", file("Bad.LM2")});
        EXPECT_EQ(json.code, 1);
        EXPECT_TRUE(json.out.empty());
        // Failed commands leave the corrupt file exactly as it was.
        EXPECT_EQ(FileBytes(file("Bad.LM2")), bytes);
    }
}

TEST_F(ToolCommandsTest, MissingFileGivesTheSystemsReason) {
    for (const char* command : {"show", "recode"}) {
        ToolResult r = Tool({command, file("Gone.LM2")});
        EXPECT_EQ(r.code, 1);
        // The message carries the system's text for ENOENT, and recode does not create the file.
        EXPECT_NE(r.err.find("Gone.LM2: " + SystemErrorText(ENOENT)), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(file("Gone.LM2")));
    }
}

TEST_F(ToolCommandsTest, NewIntoMissingFolderFails) {
    ToolResult r = Tool({"new", "2", file("no/such/folder/New.LM2")});
    EXPECT_EQ(r.code, 1);
    // The missing folder is reported and is not created.
    EXPECT_NE(r.err.find(SystemErrorText(ENOENT)), std::string::npos) << r.err;
}

TEST_F(ToolCommandsTest, RecodeRestoresNumbersAndMarks) {
    // Records moved around without re-coding: wrong numbers, a stale last mark on the
    // first record, none on the last, and an out-of-date code byte.
    std::vector<SegmentRecord> records(3, DefaultSegment('.'));
    records[0].SegNum = 7;
    records[0].OptFlagsA = 64 | 0x94;
    records[1].SegNum = 7;
    records[2].OptFlagsA = 64;
    records[2].TimeCode = 1;
    SegmentRecord supplemental = DefaultSegment('.');
    supplemental.KindFlags = 0x60;
    supplemental.TimeCode = 99;
    // The supplemental record goes in at index 1, so the three regular records end up at indexes
    // 0, 2 and 3.
    records.insert(records.begin() + 1, supplemental);
    WriteSession(file("Moved.LM2"), records);

    ToolResult r = Tool({"recode", file("Moved.LM2")});
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<SegmentRecord> fixed = ReadSession(file("Moved.LM2"));
    ASSERT_EQ(fixed.size(), 4u);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(fixed[n - 1].SegNum, n);
    // 0x94 is 0x80 | 0x14: the 0x80 bit is cleared, 0x14 stays, and the first-record 0x28 is
    // added.
    EXPECT_EQ(fixed[0].OptFlagsA, 64 | 0x28 | 0x14);  // soft-off bits stay, last mark goes
    EXPECT_EQ(fixed[1].TimeCode, 99);                  // special records keep their bytes
    EXPECT_EQ(fixed[2].deviceCode(), DefaultCode(64));
    EXPECT_EQ(fixed[3].deviceCode(), DefaultCode(64 | 0x94));
    // No .saving file is left once the rewrite is done.
    EXPECT_FALSE(fs::exists(file("Moved.LM2.saving")));
}

TEST_F(ToolCommandsTest, WrongUsageShowsUsageLine) {
    // Each case is a usage error: missing or extra operands, an unknown command or option, --json
    // given to recode, or ";" as the separator.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"new", "3"},
        {"new", "3", "a", "b"},
        {"show"},
        {"show", "--jsn", "x"},
        {"recode", "--json", "x"},
        {"--decimal-sep"},
        {"--decimal-sep", ";", "new", "1", "x"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        ToolResult r = Tool(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err.rfind("lumetra-tool: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("usage: lumetra-tool"), std::string::npos);
        EXPECT_TRUE(r.out.empty());
    }
}

TEST_F(ToolCommandsTest, HelpListsCommandsOnStdout) {
    ToolResult r = Tool({"--help"});
    EXPECT_EQ(r.code, 0);
    // Help is normal output: stdout only, status 0 and nothing on stderr.
    EXPECT_TRUE(r.err.empty());
    for (const char* synopsis : {"new N OUT.LM2", "show [--json] FILE.LM2", "recode FILE.LM2",
                                 "--decimal-sep"})
        EXPECT_NE(r.out.find(synopsis), std::string::npos) << synopsis;
}

}  // namespace
}  // namespace lumetra

namespace lumetra {
namespace {

TEST_F(ToolCommandsTest, ShowJsonDecodesSpecialSegments) {
    SupplementalSettings supplemental;
    supplemental.active[static_cast<int>(SupplementalParameter::Lfo1)] = true;
    // The value is given in hundredths: 783 is shown as 7.83.
    supplemental[SupplementalParameter::Lfo1] = 783;  // 7.83 Hz
    BiofeedbackSettings biofeedback;
    biofeedback[BiofeedbackFunction::Lfo1].sensor = 1;
    const auto pair = BiofeedbackRecords(biofeedback, 3);
    // Positions 2 and 3 are passed to match where the supplemental record and the biofeedback pair
    // sit in this five-record session.
    WriteSession(file("Special.LM2"), {DefaultSegment('.'), SupplementalRecord(supplemental, 2), pair.first,
                                       pair.second, DefaultSegment('.')});
    ToolResult r = Tool({"show", "--json", file("Special.LM2")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Count(r.out, "\"Supplemental\": {"), 1);
    EXPECT_NE(r.out.find("\"LFO #1\": {\"Value\": 7.83, \"Active\": true}"), std::string::npos) << r.out;
    // The decoded biofeedback block appears once, on the first record of the pair, not on the
    // second.
    EXPECT_EQ(Count(r.out, "\"Biofeedback\": {"), 1);  // on the pair's first record only
    EXPECT_NE(r.out.find(std::string("\"Sensor\": \"") + SensorName(1) + "\""), std::string::npos);
}

}  // namespace
}  // namespace lumetra

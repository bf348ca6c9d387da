// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "session/core/biofeedback_block.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "session/core/supplemental_block.h"
#include "support/temp_folder.h"
#include "support/tool_result.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

using test::Tool;
using test::ToolResult;

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Prints tenths of a second with one decimal, e.g. 11968 gives "1196.8".
std::string Tenths(long long tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }

// The timeline's rows worked out from the 45-byte records alone, straight from the coding
// of the device bytes: what a reader of the file format expects the device to play.
std::vector<std::string> RowsFromTheBytes(const std::string& file) {
    // Only whole records are read; a short tail after the last full kRecordSize block is ignored.
    std::vector<std::string> rows;
    long long clock = 0;
    for (std::size_t at = 0; at + kRecordSize <= file.size(); at += kRecordSize) {
        const auto b = [&](int offset) { return static_cast<std::uint8_t>(file[at + offset]); };
        // Bits 5 and 6 of byte 42 pick the kind: 0x20 >> 5 is 1, biofeedback1; 0x40 is
        // biofeedback2, 0x60 is supplemental and 0 is regular.
        const int kind = b(42) & 0x60;
        const char* kinds[] = {"regular", "biofeedback1", "biofeedback2", "supplemental"};
        std::string row = std::to_string(at / kRecordSize + 1) + "," + kinds[kind >> 5] + "," + Tenths(clock) + ",";
        // Special records get a zero duration and empty cells, and the clock is not advanced, so
        // the next record starts at the same time, as segment 2 at 1196.8 in the JSON test shows.
        if (kind != 0) {
            rows.push_back(row + "0.0,,,,,,,,,,,,");
            continue;
        }
        // The duration in tenths is byte 33 shifted left by twice the low two bits of byte 39: 187
        // with both bits set gives 187 << 6 = 11968, the 1196.8 s expected for the typed 20:00.0.
        const long long duration = static_cast<long long>(b(33)) << (2 * (b(39) & 3));
        // The typed time is the 7 bytes from offset 26 with spaces trimmed at both ends; all
        // spaces leave an empty cell, since find_last_not_of returns npos and npos + 1 is 0.
        std::string typed = file.substr(at + 26, 7);
        typed.erase(typed.find_last_not_of(' ') + 1);
        typed.erase(0, typed.find_first_not_of(' '));
        // A frequency is its byte times two plus one flag bit, read as tenths: 63 * 2 + 0 gives
        // 126, "12.6", the value the JSON test expects where 12.55 was set.
        const auto hz = [&](int code, int flags, int bit) { return Tenths(b(code) * 2 + (b(flags) >> bit & 1)); };
        const auto nibble = [&](int pair, int high) { return std::to_string(high ? b(pair) >> 4 : b(pair) & 15); };
        // A pitch is a nibble of byte 38 times four plus two bits of byte 39, times ten; the
        // largest values, 15 and 3, give 630, the PitchFinish set in the fixture.
        const auto pitch = [&](int high, int shift) { return std::to_string(((high ? b(38) >> 4 : b(38) & 15) * 4 + (b(39) >> shift & 3)) * 10); };
        // The last cell is the low two bits of byte 40 plus one, so it runs from 1 to 4.
        row += Tenths(duration) + "," + typed + "," + hz(34, 39, 2) + "," + hz(35, 39, 3) + "," + nibble(36, 0) + "," +
               nibble(36, 1) + "," + hz(43, 42, 2) + "," + hz(44, 42, 3) + "," + nibble(37, 0) + "," + nibble(37, 1) +
               "," + pitch(0, 4) + "," + pitch(1, 6) + "," + std::to_string((b(40) & 3) + 1);
        rows.push_back(row);
        clock += duration;
    }
    return rows;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class ToolTimelineTest : public ::testing::Test {
protected:
    // The factory sessions, and one with odd times, odd frequencies and special records.
    ToolTimelineTest() {
        // Unpacks the factory sessions from the archive named at build time into the test's folder
        // with tar; a failed unpack fails the test, but the constructor goes on.
        const std::string unpack = "tar -xzf '" + std::string(LUMETRA_FACTORY_ARCHIVE) + "' -C '" + dir.path().string() + "'";
        EXPECT_EQ(std::system(unpack.c_str()), 0);
        std::vector<SegmentRecord> odd;
        // Odd times and fractional frequencies make the rows show the coded values rather than
        // what was typed, as 20:00.0 becoming 1196.8 shows.
        for (const char* time : {"20:00.0", "7:33.3", "1:05.5", "0:00.5", "12:34.5"}) {
            SegmentRecord r = DefaultSegment('.');
            r.setSegTime(time);
            r.Ch1FreqStart = 12.55f;
            r.Ch2FreqFinish = 51.1f;
            r.PitchFinish = 630;
            r.OptFlagsA = 2;
            odd.push_back(r);
        }
        BiofeedbackSettings steer;
        steer[BiofeedbackFunction::Pitch] = {3, 100, 400};
        const auto [first, second] = BiofeedbackRecords(steer, 0);
        // The biofeedback pair goes after record 1 and the supplemental record at index 4, giving
        // 5 + 2 + 1 = 8 records, the 8 objects the JSON test counts.
        odd.insert(odd.begin() + 1, {first, second});
        odd.insert(odd.begin() + 4, SupplementalRecord({}, 0));
        // Segment numbers are renumbered 1 to 8 after the inserts and before RecodeSession.
        for (std::size_t i = 0; i < odd.size(); ++i) odd[i].SegNum = static_cast<std::int16_t>(i + 1);
        RecodeSession(odd);
        WriteSession(dir / "Odd.LM2", odd);
    }
    testing::TempFolder dir;
};

TEST_F(ToolTimelineTest, EveryRowIsWhatTheDeviceBytesSay) {
    int sessions = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        if (entry.path().extension() != ".LM2") continue;
        ++sessions;
        const ToolResult csv = Tool({"timeline", entry.path().string()});
        ASSERT_EQ(csv.code, 0) << csv.err;
        std::vector<std::string> rows = Lines(csv.out);
        ASSERT_FALSE(rows.empty());
        // The first line is the header, which the byte-derived rows do not include.
        rows.erase(rows.begin());
        EXPECT_EQ(rows, RowsFromTheBytes(Bytes(entry.path()))) << entry.path().filename();
    }
    // A failed unpack would leave only Odd.LM2, so this count keeps the test from passing while
    // checking almost nothing.
    EXPECT_GE(sessions, 5);
}

TEST_F(ToolTimelineTest, JsonHoldsTheSameCells) {
    const ToolResult result = Tool({"timeline", "--json", (dir / "Odd.LM2").string()});
    ASSERT_EQ(result.code, 0) << result.err;
    const std::string& json = result.out;
    EXPECT_NE(json.find(R"({"segment": 1, "kind": "regular", "start_s": 0.0, "duration_s": 1196.8, "typed_time": "20:00.0", )"
                        R"("ch1_freq_start": 12.6, )"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"({"segment": 2, "kind": "biofeedback1", "start_s": 1196.8, "duration_s": 0.0, "typed_time": null,)"),
              std::string::npos)
        << json;
    EXPECT_EQ(std::count(json.begin(), json.end(), '{'), 8);
}

TEST_F(ToolTimelineTest, ControlBytesInATypedTimeAreEscapedInTheCsv) {
    // A time text that would start a terminal command, ring and go back over the line.
    std::vector<SegmentRecord> records(1, DefaultSegment('.'));
    records[0].setSegTime("7:33\x1b\a\r");
    RecodeSession(records);
    WriteSession(dir / "Control.LM2", records);
    const ToolResult csv = Tool({"timeline", (dir / "Control.LM2").string()});
    ASSERT_EQ(csv.code, 0) << csv.err;
    const std::vector<std::string> rows = Lines(csv.out);
    ASSERT_EQ(rows.size(), 2u) << csv.out;
    // Quoted, as the CR asked for when the cell was written.
    EXPECT_NE(rows[1].find(",\"7:33\\u001b\\u0007\\u000d\","), std::string::npos) << rows[1];
    // None of the three raw control bytes may appear anywhere in the output.
    EXPECT_EQ(csv.out.find_first_of("\x1b\a\r"), std::string::npos);
}

TEST_F(ToolTimelineTest, GraphDrawsEachFormatAtTheSizeAsked) {
    const std::string session = (dir / "Odd.LM2").string();
    ASSERT_EQ(Tool({"graph", "-o", (dir / "g.png").string(), "--width", "900", "--height", "300", session}).code, 0);
    const std::string png = Bytes(dir / "g.png");
    ASSERT_GT(png.size(), 24u);
    // A PNG file starts with an 8-byte signature and then the IHDR chunk's length and type, so its
    // big-endian width and height sit at bytes 16 and 20.
    const auto be32 = [&](int at) {
        return (static_cast<std::uint8_t>(png[at]) << 24) | (static_cast<std::uint8_t>(png[at + 1]) << 16) |
               (static_cast<std::uint8_t>(png[at + 2]) << 8) | static_cast<std::uint8_t>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 900);
    EXPECT_EQ(be32(20), 300);
    ASSERT_EQ(Tool({"graph", "-o", (dir / "g.svg").string(), session}).code, 0);
    EXPECT_NE(Bytes(dir / "g.svg").find("<svg"), std::string::npos);
    ASSERT_EQ(Tool({"graph", "-o", (dir / "g.pdf").string(), session}).code, 0);
    EXPECT_EQ(Bytes(dir / "g.pdf").substr(0, 5), "%PDF-");
}

TEST_F(ToolTimelineTest, WrongUseIsRefusedAndWritesNothing) {
    const std::string session = (dir / "Odd.LM2").string();
    const struct {
        std::vector<std::string> args;
        int code;
        const char* says;
    } cases[] = {
        {{"graph", session}, 2, "needs -o"},
        {{"graph", "-o", (dir / "g.gif").string(), session}, 2, ".png, .svg or .pdf"},
        {{"graph", "-o", (dir / "g.png").string(), "--width", "wide", session}, 2, "--width needs a number"},
        {{"graph", "-o", (dir / "g.png").string(), "--width", "50", session}, 1, "200 x 150"},
        {{"graph", "-o", (dir / "g.png").string(), (dir / "Missing.LM2").string()}, 1, "Missing.LM2"},
        {{"timeline", (dir / "Missing.LM2").string()}, 1, "Missing.LM2"},
        {{"timeline"}, 2, "usage"},
    };
    for (const auto& c : cases) {
        const ToolResult result = Tool(c.args);
        EXPECT_EQ(result.code, c.code) << c.says;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
    // None of the refused graph commands may leave an image behind.
    EXPECT_FALSE(fs::exists(dir / "g.png"));
    EXPECT_FALSE(fs::exists(dir / "g.gif"));
}

}  // namespace
}  // namespace lumetra

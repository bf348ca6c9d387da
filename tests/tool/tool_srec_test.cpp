// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-tool srec, and the firmware upload through frames and send.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/core/file_error.h"
#include "devicelink/sim/device_simulator.h"
#include "firmware/core/firmware_upload_plan.h"
#include "firmware/core/lqd_dump.h"
#include "firmware/core/srecord_convert.h"
#include "firmware/core/srecord_files.h"
#include "support/srecord_lines.h"
#include "support/temp_folder.h"
#include "support/tool_result.h"
#include "tool_commands.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

using test::Tool;
using test::ToolResult;

// A small image with data in every section: one 32-byte line at each section's start,
// and a misaligned line that a converter has to ask about.
std::string FirmwareText(bool misaligned) {
    // Starts with the S0 line, then adds one 32-byte S1 line per section start, built from that
    // start's high byte (0x8000 gives 0x80); the uint16_t cast keeps the low 16 bits, since S1
    // lines carry 16-bit addresses.
    std::string text = testing::kS0Line;
    for (std::uint32_t start : kSectionStarts) {
        text += testing::SRecordLine('1', static_cast<std::uint16_t>(start),
                                     testing::Bytes(32, static_cast<std::uint8_t>(start >> 8)));
        // 0x8010 mod 32 is 16, so this extra line after the 0x8000 line is the one the converter
        // reports as off a MOD32 boundary.
        if (misaligned && start == 0x8000)
            text += testing::SRecordLine('1', 0x8010, testing::Bytes(16));
    }
    return text;
}

// Formats bytes as uppercase two-digit hex pairs joined by single spaces, e.g. {0xA3, 0x8A} gives
// "A3 8A", the form frames prints; pair holds a space, two digits and the terminating NUL.
std::string Hex(const MessageBytes& message) {
    std::string line;
    char pair[4];
    for (std::size_t i = 0; i < message.size(); ++i) {
        std::snprintf(pair, sizeof pair, i ? " %02X" : "%02X", message[i]);
        line += pair;
    }
    return line;
}

std::string HexLines(const std::vector<MessageBytes>& messages) {
    std::string text;
    for (const MessageBytes& m : messages) text += Hex(m) + "\n";
    return text;
}

class ToolSrecTest : public ::testing::Test {
protected:
    // Binary mode keeps the text's newlines exactly as written; the full path is returned so it
    // can be passed to the tool.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name, std::ios::binary) << text;
        return (folder_ / name).string();
    }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    // The image made by the tool from FirmwareText.
    std::string convertedImage() {
        // With no -o the tool writes code.lqs beside the input, which is the path returned.
        const std::string input = write("code.sx", FirmwareText(false));
        EXPECT_EQ(Tool({"srec", input}).code, 0);
        return path("code.lqs");
    }

    testing::TempFolder folder_;
};

TEST_F(ToolSrecTest, WritesImageAndDumpIntoTheFolderGiven) {
    // The outputs are named code.lqs and code.lqd, not code.v3.lqs, so the name is cut at its
    // first dot.
    const std::string input = write("code.v3.sx", FirmwareText(false));
    fs::create_directory(folder_ / "out");
    ToolResult r = Tool({"srec", "-o", path("out"), input});
    ASSERT_EQ(r.code, 0) << r.err;

    // The expected records come from converting the same text in-process with a callback that
    // would abort on a misaligned line; FirmwareText(false) adds no such line, and ok() confirms
    // the conversion went through.
    SRecordConversion expected = ConvertSRecords(
        FirmwareText(false), ".sx", [](const MisalignedLine&) { return AlignmentAnswer::Abort; });
    ASSERT_TRUE(expected.ok());
    EXPECT_EQ(ReadDeviceImage(path("out/code.lqs")), expected.records);
    EXPECT_EQ(ReadWholeFile(path("out/code.lqd"), 1 << 20), DumpImage(expected.records));
    EXPECT_NE(r.out.find("8 records"), std::string::npos) << r.out;
}

TEST_F(ToolSrecTest, WritesBesideTheInputByDefault) {
    ASSERT_TRUE(fs::exists(convertedImage()));
    EXPECT_TRUE(fs::exists(path("code.lqd")));
}

TEST_F(ToolSrecTest, MisalignedLineIsDiscardedWithANoticeUnlessStrict) {
    const std::string input = write("odd.sx", FirmwareText(true));
    // By default the misaligned line is dropped with a notice on standard output, and the
    // conversion still succeeds.
    ToolResult lenient = Tool({"srec", input});
    ASSERT_EQ(lenient.code, 0) << lenient.err;
    EXPECT_NE(lenient.out.find(
                  "Address <8010> does not lie on a <MOD32> boundary and will be discarded."),
              std::string::npos)
        << lenient.out;

    // --strict turns the same line into an error that gives its line number, with exit 1, and
    // leaves neither output file behind.
    ToolResult strict = Tool({"srec", "--strict", input});
    EXPECT_EQ(strict.code, 1);
    EXPECT_NE(strict.err.find("line 3: Address <8010>"), std::string::npos) << strict.err;
    EXPECT_FALSE(fs::exists(path("odd.lqs")));
    EXPECT_FALSE(fs::exists(path("odd.lqd")));
}

TEST_F(ToolSrecTest, FailuresNameTheFileAndWriteNothing) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;
    };
    const std::string premature = write(
        "short.s19", testing::kS0Line + testing::SRecordLine('1', 0x8000, testing::Bytes(16)) +
                         testing::kS9Line);
    const std::string good = write("code.sx", FirmwareText(false));
    // A missing output folder fails and names the output path it tried, a missing input names the
    // input, and no arguments or an unknown flag are usage errors (2).
    const std::vector<Case> cases{
        {{"srec", premature}, 1, premature + ": line 3: Premature EOF encountered!"},
        {{"srec", "-o", path("missing"), good},
         1,
         path("missing") + "/code.lqs: No such file or directory"},
        {{"srec", path("missing.sx")}, 1, path("missing.sx") + ": No such file or directory"},
        {{"srec"}, 2, "usage: lumetra-tool"},
        {{"srec", "--fast", premature}, 2, "usage: lumetra-tool"},
    };
    for (const Case& c : cases) {
        ToolResult r = Tool(c.args);
        EXPECT_EQ(r.code, c.code) << c.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(path("short.lqs")));
    EXPECT_FALSE(fs::exists(path("code.lqs")));
}

TEST_F(ToolSrecTest, FramesFirmwareListsThePlannedMessages) {
    const std::string image = convertedImage();
    const std::vector<ImageRecord> records = ReadDeviceImage(image);
    struct Case {
        std::vector<std::string> flags;
        FirmwareChoice choice;
    };
    // FirmwareChoice reads as {code, prefs}: --prefs alone is {false, true}, --code alone is
    // {true, false}, and no flag means both.
    for (const Case& c : std::vector<Case>{{{"--prefs"}, {false, true}},
                                           {{"--code"}, {true, false}},
                                           {{"--code", "--prefs"}, {true, true}},
                                           {{}, {true, true}}}) {
        std::vector<std::string> args{"frames", "firmware"};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        args.push_back(image);
        ToolResult r = Tool(args);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, HexLines(FirmwareUploadMessages(records, c.choice))) << args[2];
    }
    const std::string prefsOnly = Tool({"frames", "firmware", "--prefs", image}).out;
    // The first line, "A3 8A 13\n", is 9 characters long, so searching for '\n' from index 10
    // finds the end of the second line; those two lines must be that opening and the erase
    // message.
    EXPECT_EQ(prefsOnly.substr(0, prefsOnly.find('\n', 10) + 1),
              "A3 8A 13\n" + Hex(EraseMessage(FirmwareEraseCode())) + "\n");
}

TEST_F(ToolSrecTest, FramesFirmwareRefusesABrokenImage) {
    // A hundred 0x01 bytes are not a readable image, so the command fails (1) with the
    // file-structure message.
    const std::string broken = write("broken.lqs", std::string(100, '\x01'));
    ToolResult r = Tool({"frames", "firmware", broken});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Improper file structure or file corrupt."), std::string::npos) << r.err;
}

TEST_F(ToolSrecTest, SendFirmwareDeliversTheFramesToTheDevice) {
    const std::string image = convertedImage();
    const std::string frames = Tool({"frames", "firmware", "--prefs", image}).out;
    DeviceSimulator device;
    std::ostringstream described;
    // The frames output has one frame per line, so the newline count is the number of messages the
    // device should get.
    const int expected = static_cast<int>(std::count(frames.begin(), frames.end(), '\n'));
    int received = 0;
    // The device reads on its own thread; the send runs on the test's, where it makes its Qt
    // application.
    std::thread reader([&] {
        // The reader stops once every frame has arrived or after 100 polls, so a stalled send
        // cannot keep the reader going for ever; each poll's return is added to received.
        for (int polls = 0; polls < 100 && received < expected; ++polls)
            received += device.poll(100, described);
    });
    const ToolResult sent =
        Tool({"send", "--port", device.devicePath(), "firmware", "--prefs", image});
    reader.join();
    ASSERT_EQ(sent.code, 0) << sent.err;
    ASSERT_EQ(received, expected) << described.str();

    std::istringstream lines(described.str());
    std::istringstream wanted(frames);
    // Each described line starts with the frame's hex, so only that prefix is compared; the loop
    // ends at the shorter of the two texts.
    for (std::string line, frame; std::getline(lines, line) && std::getline(wanted, frame);)
        EXPECT_EQ(line.substr(0, frame.size()), frame);
}

}  // namespace
}  // namespace lumetra

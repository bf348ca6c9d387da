// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-tool send against a simulated device on a pseudo-terminal: the device receives
// exactly the messages that lumetra-tool frames lists for the same upload, in order. Against
// a device that reads nothing, a send gives up after its time limit; Ctrl+C, SIGTERM or
// SIGHUP end it at once and tell the device to leave the upload.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>

#include "devicelink/core/upload_messages.h"
#include "devicelink/sim/device_simulator.h"
#include "support/deaf_device.h"
#include "support/tool_process.h"
#include "tool_commands.h"

namespace lumetra {
namespace {

class ToolSendTest : public ::testing::Test {
protected:
    ToolSendTest() : dir(std::filesystem::temp_directory_path() / ("lumetra-send-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
    }
    ~ToolSendTest() override { std::filesystem::remove_all(dir); }

    std::string run(const std::vector<std::string>& args, int expectedCode = 0) {
        std::ostringstream out, err;
        EXPECT_EQ(RunTool(args, out, err), expectedCode) << err.str();
        return out.str();
    }
    std::string file(const char* name) const { return (dir / name).string(); }

    // Sends while the simulated device reads; the hex of every message it received. The send
    // runs on the test's own thread, where it makes its Qt application.
    std::string sendAndReceive(const std::vector<std::string>& upload, std::string& report) {
        DeviceSimulator device;
        std::vector<std::string> args{"send", "--port", device.devicePath()};
        args.insert(args.end(), upload.begin(), upload.end());
        std::atomic<bool> done{false};
        std::ostringstream described;
        std::thread reader([&] {
            while (!done) device.poll(20, described);
            while (device.poll(100, described) > 0) {
            }
        });
        report = run(args);
        done = true;
        reader.join();
        std::istringstream lines(described.str());
        std::string hex;
        for (std::string line; std::getline(lines, line);)
            hex += line.substr(0, line.find("  ")) + "\n";
        return hex;
    }

    std::filesystem::path dir;
};

TEST_F(ToolSendTest, AnAlbumReachesTheDeviceAsItsFrames) {
    run({"new", "3", file("A.LM2")});
    run({"new", "40", file("B.LM2")});
    for (const bool utility : {false, true}) {
        std::vector<std::string> upload{"album", file("A.LM2"), file("B.LM2")};
        if (utility) upload.insert(upload.begin() + 1, "--utility");
        std::vector<std::string> frames{"frames"};
        frames.insert(frames.end(), upload.begin(), upload.end());
        const std::string expected = run(frames);
        ASSERT_FALSE(expected.empty());
        std::string report;
        EXPECT_EQ(sendAndReceive(upload, report), expected) << utility;
        EXPECT_NE(report.find("Uploading: 100%"), std::string::npos) << report;
    }
}

TEST_F(ToolSendTest, AMissingPortOrDeviceIsAnError) {
    std::ostringstream out, err;
    EXPECT_EQ(RunTool({"send", "album", file("A.LM2")}, out, err), 2);
    run({"new", "3", file("A.LM2")});
    EXPECT_EQ(RunTool({"send", "--port", file("no-such-tty"), "album", file("A.LM2")}, out, err), 1);
    EXPECT_NE(err.str().find("no-such-tty"), std::string::npos);
}

TEST_F(ToolSendTest, ADeviceThatStopsReadingEndsTheSendAfterTheTimeLimit) {
    test::DeafDevice device;
    ASSERT_FALSE(device.path().empty());
    run({"new", "1000", file("A.LM2")});
    std::ostringstream out, err;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RunTool({"send", "--port", device.path(), "--timeout", "0.3", "album", file("A.LM2")}, out, err), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_NE(err.str().find(device.path() + ": the device stopped reading (nothing could be sent for 300 ms)"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(RunTool({"send", "--port", device.path(), "--timeout", "0", "album", file("A.LM2")}, out, err), 2);
}

// The program waits in a write the device never takes; the signal ends it at once, with
// the exit code a shell gives a program that signal ended.
TEST_F(ToolSendTest, AStopSignalEndsASendThatWaitsForTheDevice) {
    run({"new", "1000", file("A.LM2")});
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        test::DeafDevice device;
        ASSERT_FALSE(device.path().empty());
        test::ToolProcess tool({"send", "--port", device.path(), "--timeout", "600", "album", file("A.LM2")});
        ASSERT_TRUE(tool.started());
        ASSERT_TRUE(tool.waitForOutput("Uploading: 0%", std::chrono::seconds(20))) << tool.output;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // most likely in the write by now
        tool.signal(signal);
        EXPECT_EQ(tool.waitForExit(std::chrono::seconds(20)), 128 + signal);
        EXPECT_NE(tool.output.find("Interrupted after 0 of "), std::string::npos) << tool.output;
    }
}

// Stopped halfway, the device that reads is told to leave the upload: the editor's abort,
// the Open message twice, is the last it receives.
TEST_F(ToolSendTest, AStopSignalMidUploadTellsTheDeviceToStop) {
    run({"new", "1000", file("A.LM2")});
    const std::string open = MessageLine(UploadOpenMessage());
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        DeviceSimulator device;
        test::ToolProcess tool({"send", "--port", device.devicePath(), "album", file("A.LM2")});
        ASSERT_TRUE(tool.started());
        std::ostringstream described;
        std::atomic<bool> done{false};
        std::thread reader([&] {
            while (!done) device.poll(20, described);
            while (device.poll(100, described) > 0) {
            }
        });
        const bool underway = tool.waitForOutput("Uploading: 10%", std::chrono::seconds(20));
        tool.signal(signal);
        const std::optional<int> code = tool.waitForExit(std::chrono::seconds(20));
        done = true;
        reader.join();
        ASSERT_TRUE(underway) << tool.output;
        EXPECT_EQ(code, 128 + signal);
        EXPECT_NE(tool.output.find("; the device was told to stop."), std::string::npos)
            << tool.output;
        std::vector<std::string> lines;
        std::istringstream in(described.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], open);
        EXPECT_EQ(lines.back(), open);
    }
}

}  // namespace
}  // namespace lumetra

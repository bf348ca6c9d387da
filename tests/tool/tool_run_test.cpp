// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-tool run against a simulated device on a pseudo-terminal and on the built-in
// simulator: the device receives the messages of the editor's run commands byte for byte,
// each segment its device duration after the one before; a stop signal stops the device, and
// a device that reads nothing ends the run after its time limit.
#include <gtest/gtest.h>
#include <atomic>
#include <filesystem>
#include <sstream>
#include <thread>

#include "devicelink/core/live_messages.h"
#include "run/core/run_plan.h"
#include "devicelink/sim/device_simulator.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "support/deaf_device.h"
#include "support/tool_process.h"
#include "tool_commands.h"

namespace lumetra {
namespace {

using std::chrono::duration;

class ToolRunTest : public ::testing::Test {
protected:
    ToolRunTest()
        : dir(std::filesystem::temp_directory_path() /
              ("lumetra-run-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
        // 0.3 s, a biofeedback pair the device takes at once, 0.3 s.
        session.assign(4, DefaultSegment('.'));
        session[0].setSegTime(" 0:00.3");
        session[3].setSegTime(" 0:00.3");
        RecodeSession(session);
        session[1].KindFlags = 0x20;
        session[2].KindFlags = 0x40;
        WriteSession(dir / "S.LM2", session);
    }
    ~ToolRunTest() override { std::filesystem::remove_all(dir); }
    std::string file() const { return (dir / "S.LM2").string(); }

    // Runs on the device while it reads; what it received, with when.
    std::vector<ReceivedMessage> runOnDevice(const std::vector<std::string>& options,
                                             std::string& report) {
        DeviceSimulator device;
        std::vector<std::string> args{"run", "--port", device.devicePath()};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(file());
        std::atomic<bool> done{false};
        std::thread reader([&] {
            std::ostringstream described;
            while (!done) device.poll(5, described);
            while (device.poll(100, described) > 0) {
            }
        });
        std::ostringstream out, err;
        EXPECT_EQ(RunTool(args, out, err), 0) << err.str();
        done = true;
        reader.join();
        report = out.str();
        return {device.model().history().begin(), device.model().history().end()};
    }

    std::filesystem::path dir;
    std::vector<SegmentRecord> session;
};

// What the editor sends for the records a run button plans: the live link's opening, each
// pass with its run mark on record 1 and its end, and the closing.
std::vector<MessageBytes> EditorRun(const std::vector<SegmentRecord>& records, int passes) {
    std::vector<MessageBytes> messages{EndLiveControlMessage()};
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < records.size(); ++i)
            messages.push_back(RunSegmentMessage(records[i].deviceCode(), i == 0));
        messages.push_back(EndLiveControlMessage());
    }
    messages.push_back(EndLiveControlMessage());
    return messages;
}

std::vector<MessageBytes> Bytes(const std::vector<ReceivedMessage>& received) {
    std::vector<MessageBytes> bytes;
    for (const ReceivedMessage& m : received) bytes.push_back(m.bytes);
    return bytes;
}

TEST_F(ToolRunTest, SendsTheMessagesOfTheEditorsRunCommands) {
    struct Case {
        std::vector<std::string> options;
        std::vector<MessageBytes> expected;
    };
    const Case cases[] = {
        {{}, EditorRun(PlanSegmentRange(session, 1, 4), 1)},                     // Run Session
        {{"--segments", "1-2"}, EditorRun(PlanSegmentRange(session, 1, 2), 1)},  // Run Segments
        {{"--segment", "4"}, EditorRun(PlanSingleSegment(session[3], 4), 1)},    // Run Segment
        {{"--repeat", "2", "--segments", "3-4"}, EditorRun(PlanSegmentRange(session, 3, 4), 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.empty() ? "session" : c.options[0]);
        std::string report;
        EXPECT_EQ(Bytes(runOnDevice(c.options, report)), c.expected);
        EXPECT_NE(report.find("Running Segment -"), std::string::npos) << report;
    }
}

TEST_F(ToolRunTest, SpacesTheSegmentsByTheirDeviceDurations) {
    std::string report;
    const std::vector<ReceivedMessage> got = runOnDevice({}, report);
    ASSERT_EQ(got.size(), 7u);
    const auto gap = [&](std::size_t from, std::size_t to) {
        return duration<double>(got[to].at - got[from].at).count();
    };
    // A message reaches the device a tick or two after it is queued; the run times each
    // segment from its queueing, as the editor does.
    EXPECT_NEAR(gap(1, 2), 0.3, 0.08);  // segment 1, then the pair
    EXPECT_LT(gap(2, 4), 0.15);         // the pair and segment 4 follow at once
    EXPECT_NEAR(gap(4, 5), 0.3, 0.08);  // segment 4, then the end of the pass
    EXPECT_NE(report.find("Ran 4 segments in 1 pass on "), std::string::npos) << report;
}

TEST_F(ToolRunTest, SimulatePlaysOnTheBuiltInDeviceAndShowsWhatItReceives) {
    std::ostringstream out, err;
    EXPECT_EQ(RunTool({"run", "--simulate", "--segment", "1", file()}, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("Running Segment -1"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("device: run segment: ch1"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Ran 1 segments in 1 pass on Simulated Lumetra."), std::string::npos);
}

TEST_F(ToolRunTest, AWrongCommandLineIsAUsageError) {
    const std::vector<std::vector<std::string>> wrong = {
        {"run", file()},
        {"run", "--simulate", "--port", "/dev/null", file()},
        {"run", "--simulate", "--segments", "3-2", file()},
        {"run", "--simulate", "--segments", "1-5", file()},
        {"run", "--simulate", "--segments", "2", file()},
        {"run", "--simulate", "--segment", "0", file()},
        {"run", "--simulate", "--segment", "1", "--segments", "1-2", file()},
        {"run", "--simulate", "--repeat", "0", file()},
        {"run", "--simulate", "--speed", "9600", file()},
        {"run", "--simulate"},
    };
    for (const auto& args : wrong) {
        std::ostringstream out, err;
        EXPECT_EQ(RunTool(args, out, err), 2) << args[2] << ": " << err.str();
    }
    std::ostringstream out, err;
    EXPECT_EQ(RunTool({"run", "--port", (dir / "none").string(), file()}, out, err), 1);
}

// Ctrl+C, SIGTERM and SIGHUP (a closed terminal) all stop the device, and the run ends
// with the exit code a shell gives a program that signal ended.
TEST_F(ToolRunTest, AStopSignalStopsTheDeviceAndEnds) {
    session[0].setSegTime(" 0:20.0");
    RecodeSession(session);
    WriteSession(dir / "S.LM2", session);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        DeviceSimulator device;
        test::ToolProcess tool({"run", "--port", device.devicePath(), file()});
        ASSERT_TRUE(tool.started());
        std::ostringstream described;
        ASSERT_TRUE(tool.waitForOutput("Running Segment -1", std::chrono::seconds(20)))
            << tool.output;
        while (device.model().messagesReceived() < 2) device.poll(50, described);
        tool.signal(signal);
        EXPECT_EQ(tool.waitForExit(std::chrono::seconds(20)), 128 + signal);
        while (device.poll(100, described) > 0) {
        }
        EXPECT_NE(tool.output.find("Interrupted; the device was told to stop."), std::string::npos)
            << tool.output;
        EXPECT_EQ(device.model().history().back().bytes, EndLiveControlMessage());
        EXPECT_EQ(device.model().messagesReceived(), 3u);
    }
}

// A port whose device takes nothing: the run ends after the time limit with a message
// instead of waiting for good.
TEST_F(ToolRunTest, ADeviceThatStopsReadingEndsTheRunAfterTheTimeLimit) {
    test::DeafDevice device;
    ASSERT_FALSE(device.path().empty());
    std::ostringstream out, err;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RunTool({"run", "--port", device.path(), "--timeout", "0.3", file()}, out, err), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_NE(err.str().find(device.path() +
                             ": the device stopped reading (nothing could be sent for 300 ms)"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(RunTool({"run", "--port", device.path(), "--timeout", "0", file()}, out, err), 2);
}

}  // namespace
}  // namespace lumetra

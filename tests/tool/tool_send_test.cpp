// lumetra-tool send against a simulated device on a pseudo-terminal: the device receives
// exactly the messages that lumetra-tool frames lists for the same upload, in order.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <sstream>
#include <thread>

#include "device_simulator.h"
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

    // Sends while the simulated device reads; the hex of every message it received.
    std::string sendAndReceive(const std::vector<std::string>& upload, std::string& report) {
        DeviceSimulator device;
        std::vector<std::string> args{"send", "--port", device.devicePath()};
        args.insert(args.end(), upload.begin(), upload.end());
        std::atomic<bool> done{false};
        std::thread sender([&] {
            report = run(args);
            done = true;
        });
        std::ostringstream described;
        while (!done) device.poll(20, described);
        sender.join();
        while (device.poll(100, described) > 0) {
        }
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

}  // namespace
}  // namespace lumetra

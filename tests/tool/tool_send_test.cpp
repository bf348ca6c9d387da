// lumetra-tool send against a simulated device on a pseudo-terminal: the device receives
// exactly the messages that lumetra-tool frames lists for the same upload, in order. Against
// a device that reads nothing, a send gives up after its time limit, and Ctrl+C or SIGTERM
// end it at once.
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "devicelink/sim/device_simulator.h"
#include "support/tool_process.h"
#include "tool_commands.h"

namespace lumetra {
namespace {

// A pseudo-terminal whose device side is never read, with its buffer already full: the next
// write to the port would wait for good. (An upload of 1000 records is far more than any
// room the kernel could still make.)
class DeafDevice {
public:
    DeafDevice() {
        if (::openpty(&device_, &port_, nullptr, nullptr, nullptr) != 0) return;
        path_ = ::ttyname(port_);
        termios tio{};
        ::tcgetattr(port_, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(port_, TCSANOW, &tio);
        ::fcntl(port_, F_SETFL, ::fcntl(port_, F_GETFL) | O_NONBLOCK);
        // The kernel moves written bytes on to the reading side's buffer in the background,
        // which makes room again; full means nothing more goes in after a pause.
        const std::string block(4096, '\x55');
        for (int quiet = 0; quiet < 3;) {
            bool took = false;
            while (::write(port_, block.data(), block.size()) > 0 || ::write(port_, block.data(), 1) > 0)
                took = true;
            quiet = took ? 0 : quiet + 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~DeafDevice() {
        if (port_ >= 0) ::close(port_);
        if (device_ >= 0) ::close(device_);
    }
    const std::string& path() const { return path_; }

private:
    int device_ = -1;
    int port_ = -1;
    std::string path_;
};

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
    DeafDevice device;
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

// The program waits in a write the device never takes; the signal ends it at once.
TEST_F(ToolSendTest, CtrlCOrSigtermEndsASendThatWaitsForTheDevice) {
    run({"new", "1000", file("A.LM2")});
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        DeafDevice device;
        ASSERT_FALSE(device.path().empty());
        test::ToolProcess tool({"send", "--port", device.path(), "--timeout", "600", "album", file("A.LM2")});
        ASSERT_TRUE(tool.started());
        ASSERT_TRUE(tool.waitForOutput("Uploading: 0%", std::chrono::seconds(20))) << tool.output;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // most likely in the write by now
        tool.signal(signal);
        EXPECT_EQ(tool.waitForExit(std::chrono::seconds(20)), 130);
        EXPECT_NE(tool.output.find("Interrupted after 0 of "), std::string::npos) << tool.output;
    }
}

}  // namespace
}  // namespace lumetra

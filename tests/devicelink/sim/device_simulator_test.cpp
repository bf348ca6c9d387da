// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sstream>
#include <unistd.h>

#include "devicelink/core/live_messages.h"
#include "devicelink/core/sensor_frame.h"
#include "devicelink/sim/device_simulator.h"
#include "session/core/segment_record.h"

namespace lumetra {
namespace {

// The program's end of the simulated line, opened as the editor opens a serial port.
class ProgramEnd {
public:
    // O_NOCTTY keeps the simulated terminal from becoming the test process's controlling terminal
    // when opened.
    explicit ProgramEnd(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY)) {}
    ~ProgramEnd() { ::close(fd_); }
    bool ok() const { return fd_ >= 0; }
    // A short or failed write fails the test at once.
    void write(const MessageBytes& bytes) { ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    std::vector<std::uint8_t> read(std::size_t count) {
        std::vector<std::uint8_t> got;
        // Reads only what is still missing, waiting at most 2 s for each chunk; on a timeout, end
        // of file or error it returns what it has, so the caller's comparison fails instead of
        // hanging.
        while (got.size() < count) {
            pollfd wait{fd_, POLLIN, 0};
            if (::poll(&wait, 1, 2000) <= 0) break;
            std::uint8_t b[64];
            const ssize_t n = ::read(fd_, b, std::min(sizeof b, count - got.size()));
            if (n <= 0) break;
            got.insert(got.end(), b, b + n);
        }
        return got;
    }

private:
    int fd_;
};

TEST(DeviceSimulator, DescribesEveryMessageTheProgramSends) {
    DeviceSimulator device;
    ProgramEnd program(device.devicePath());
    ASSERT_TRUE(program.ok());
    const MessageBytes run = RunSegmentMessage(DefaultSegment('.').deviceCode(), true);
    program.write(EndLiveControlMessage());
    // The run message is written in two pieces, which the simulator must join before describing
    // it.
    program.write(MessageBytes(run.begin(), run.begin() + 5));  // a message in two pieces
    program.write(MessageBytes(run.begin() + 5, run.end()));

    std::ostringstream out;
    int described = 0;
    // poll returns how many messages it described; up to 20 polls of 100 ms allow the two to
    // arrive.
    for (int i = 0; i < 20 && described < 2; ++i) described += device.poll(100, out);
    // On failure the text described so far is printed.
    ASSERT_EQ(described, 2) << out.str();
    std::istringstream lines(out.str());
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(first, MessageLine(EndLiveControlMessage()));
    // The first line is also pinned to its leading bytes, so the format of MessageLine is checked
    // and not only agreement with it.
    EXPECT_TRUE(first.starts_with("A3 BA 14 01 71 "));
    EXPECT_EQ(second, MessageLine(run));
}

TEST(DeviceSimulator, SendsSensorFramesToTheProgram) {
    DeviceSimulator device;
    ProgramEnd program(device.devicePath());
    ASSERT_TRUE(program.ok());
    const SensorFrame frame = EncodeSensorFrame(4, 512, 256);
    device.send(frame);
    // The frame the device sends must reach the program's end unchanged.
    const std::vector<std::uint8_t> got = program.read(frame.size());
    EXPECT_EQ(got, std::vector<std::uint8_t>(frame.begin(), frame.end()));
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "device_simulator.h"

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include "devicelink/core/message_description.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#if defined(__APPLE__)
#include <util.h>
#else
#include <pty.h>
#endif
// Set only where openpty exists; elsewhere the constructor throws and poll and send do nothing.
#define LUMETRA_HAVE_PTY 1
#endif

namespace lumetra {

// Each byte becomes two upper-case hex digits and a space, which fills hex[4] with its terminator.
// The extra space before the description makes two. Bytes 0x0A 0xFF give "0A FF  " and then the
// description.
std::string MessageLine(std::span<const std::uint8_t> message) {
    std::string line;
    char hex[4];
    for (std::uint8_t b : message) {
        std::snprintf(hex, sizeof hex, "%02X ", b);
        line += hex;
    }
    return line + " " + DescribeMessage(message);
}

// Measured on the steady clock, so changes to the wall clock do not move the device's time. It is
// truncated to microseconds.
SimTime DeviceSimulator::now() const {
    return std::chrono::duration_cast<SimTime>(std::chrono::steady_clock::now() - started_);
}

#ifdef LUMETRA_HAVE_PTY

// `name` receives the path of the slave side, which other programs open. Raw mode on the slave
// passes every byte through unchanged, with no echo or line editing.
DeviceSimulator::DeviceSimulator() {
    char name[256] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
        throw std::runtime_error("no pseudo-terminal available");
    termios raw{};
    ::tcgetattr(slave_, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave_, TCSANOW, &raw);
    path_ = name;
}

DeviceSimulator::~DeviceSimulator() {
    ::close(slave_);
    ::close(master_);
}

int DeviceSimulator::poll(int timeoutMs, std::ostream& out) {
    pollfd wait{master_, POLLIN, 0};
    // A timeout, an error or an event other than input returns 0 without reading.
    if (::poll(&wait, 1, timeoutMs) <= 0 || !(wait.revents & POLLIN)) return 0;
    std::uint8_t buffer[512];
    // At most 512 bytes are read per call; more waits for the next poll, and a split message is
    // completed by the model's stream.
    const ssize_t got = ::read(master_, buffer, sizeof buffer);
    if (got <= 0) return 0;
    const auto messages = model_.receive(std::span(buffer, static_cast<std::size_t>(got)), now());
    for (const ReceivedMessage& message : messages) out << MessageLine(message.bytes) << '\n';
    out.flush();
    return static_cast<int>(messages.size());
}

void DeviceSimulator::send(std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(master_, bytes.data() + done, bytes.size() - done);
        // A write cut short by a signal is retried; any other failure, or a write of nothing,
        // throws.
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) throw std::runtime_error("the simulated line is closed");
        // A partial write continues from the first byte not yet written.
        done += static_cast<std::size_t>(wrote);
    }
}

#else

// Without pseudo-terminals no simulator can be made at all.
DeviceSimulator::DeviceSimulator() {
    throw std::runtime_error("simulate needs a system with pseudo-terminals");
}
DeviceSimulator::~DeviceSimulator() = default;
int DeviceSimulator::poll(int, std::ostream&) { return 0; }
void DeviceSimulator::send(std::span<const std::uint8_t>) {}

#endif

}  // namespace lumetra

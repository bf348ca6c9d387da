/*
 * Opens a serial device raw, with 8 data bits, no parity, one stop bit and no flow control, then
 * makes it non-blocking so that waiting happens in poll() rather than inside write(). writeByte
 * retries a one-byte write and, while the driver has no room, calls waitWritable. waitWritable
 * polls in slices of at most 50 ms so that the shared stop flag is looked at between them. drain
 * watches the driver's output queue the same way. Each call sets its deadline once, so
 * writeTimeout bounds the whole call, and every wait ends in a write, timedOut's FileError or
 * PortStopped.
 */
#include "posix_serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "common/core/file_error.h"

namespace lumetra {
namespace {

// Only 4800 and 9600 are picked by value; every other baud, 19200 included, opens the line at
// 19200.
speed_t SpeedOf(int baud) {
    switch (baud) {
        case 4800: return B4800;
        case 9600: return B9600;
        default: return B19200;
    }
}

// How long one wait lasts before the stop request is looked at again.
constexpr std::chrono::milliseconds kStopCheck{50};

}  // namespace

PosixSerialPort::PosixSerialPort(const std::string& device, int baud, const std::atomic<bool>& stop,
                                 std::chrono::milliseconds writeTimeout)
    : device_(device), stop_(stop), writeTimeout_(writeTimeout) {
    // O_NOCTTY keeps the device from becoming the process's controlling terminal.
    fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) throw FileError(device + ": " + std::strerror(errno));
    termios tio{};
    // tcgetattr fails on a path that opens but is no terminal, which is what the "not a serial
    // port" message reports.
    if (::tcgetattr(fd_, &tio) != 0) {
        // errno is kept before close(), which may overwrite it.
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        throw FileError(device + ": not a serial port (" + std::strerror(error) + ")");
    }
    ::cfmakeraw(&tio);
    // Clearing CRTSCTS turns off the hardware handshake. CLOCAL makes the line ignore the modem
    // status lines.
    tio.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    ::cfsetispeed(&tio, SpeedOf(baud));
    ::cfsetospeed(&tio, SpeedOf(baud));
    ::tcsetattr(fd_, TCSANOW, &tio);
    // Writes wait in poll(), where a time limit and a stop request can end them.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

PosixSerialPort::~PosixSerialPort() {
    if (fd_ >= 0) ::close(fd_);
}

int PosixSerialPort::bytesNotYetSent() const {
    int pending = 0;
    // When the queue cannot be read, nothing counts as pending, so drain returns at once instead
    // of waiting out the timeout.
    if (::ioctl(fd_, TIOCOUTQ, &pending) != 0) return 0;
    return pending;
}

void PosixSerialPort::writeByte(std::uint8_t byte) {
    const auto deadline = std::chrono::steady_clock::now() + writeTimeout_;
    for (;;) {
        const ssize_t n = ::write(fd_, &byte, 1);
        if (n == 1) return;
        // EINTR waits as well; poll() returns at once when there is already room.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            waitWritable(deadline);
            continue;
        }
        // A write that returns 0 sets no errno, so it gets a fixed message.
        throw FileError(device_ + ": " + (n < 0 ? std::strerror(errno) : "write failed"));
    }
}

bool PosixSerialPort::tryWrite(std::span<const std::uint8_t> bytes) {
    // A partial write also gives false, and the number of bytes that did go is not passed back.
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    return n == static_cast<ssize_t>(bytes.size());
}

void PosixSerialPort::waitWritable(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        if (stop_) throw PortStopped();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // timedOut throws, so poll() is never given a negative time.
        if (left.count() <= 0) timedOut();
        pollfd p{fd_, POLLOUT, 0};
        // Example: with 230 ms left the poll lasts 50 ms and the stop flag is checked again; with
        // 30 ms left it lasts 30 ms.
        const int ready = ::poll(&p, 1, static_cast<int>(std::min(left, kStopCheck).count()));
        if (ready > 0) return;
        if (ready < 0 && errno != EINTR) throw FileError(device_ + ": " + std::strerror(errno));
    }
}

void PosixSerialPort::timedOut() const {
    const long ms = static_cast<long>(writeTimeout_.count());
    // Example: 10000 ms reads "10 s", and 1500 ms reads "1500 ms".
    const std::string limit = ms % 1000 ? std::to_string(ms) + " ms" : std::to_string(ms / 1000) + " s";
    throw FileError(device_ + ": the device stopped reading (nothing could be sent for " + limit + ")");
}

void PosixSerialPort::drain() {
    // tcdrain() would wait for good on a line nobody reads.
    const auto deadline = std::chrono::steady_clock::now() + writeTimeout_;
    // The queue is sampled every 10 ms until it is empty, the deadline passes or a stop is
    // requested.
    while (bytesNotYetSent() > 0) {
        if (stop_) throw PortStopped();
        if (std::chrono::steady_clock::now() >= deadline) timedOut();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace lumetra

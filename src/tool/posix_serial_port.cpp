#include "posix_serial_port.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "session/core/file_error.h"

namespace lumetra {
namespace {

speed_t SpeedOf(int baud) {
    switch (baud) {
        case 4800: return B4800;
        case 9600: return B9600;
        default: return B19200;
    }
}

}  // namespace

PosixSerialPort::PosixSerialPort(const std::string& device, int baud) : device_(device) {
    fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) throw FileError(device + ": " + std::strerror(errno));
    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0) {
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        throw FileError(device + ": not a serial port (" + std::strerror(error) + ")");
    }
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    ::cfsetispeed(&tio, SpeedOf(baud));
    ::cfsetospeed(&tio, SpeedOf(baud));
    ::tcsetattr(fd_, TCSANOW, &tio);
}

PosixSerialPort::~PosixSerialPort() {
    if (fd_ >= 0) ::close(fd_);
}

int PosixSerialPort::bytesNotYetSent() const {
    int pending = 0;
    if (::ioctl(fd_, TIOCOUTQ, &pending) != 0) return 0;
    return pending;
}

void PosixSerialPort::writeByte(std::uint8_t byte) {
    for (;;) {
        const ssize_t n = ::write(fd_, &byte, 1);
        if (n == 1) return;
        if (n < 0 && errno == EINTR) continue;
        throw FileError(device_ + ": " + (n < 0 ? std::strerror(errno) : "write failed"));
    }
}

void PosixSerialPort::drain() { ::tcdrain(fd_); }

}  // namespace lumetra

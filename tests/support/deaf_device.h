// SPDX-License-Identifier: GPL-3.0-or-later
// A serial device that never reads: a pseudo-terminal whose device side is left alone, its
// buffer filled first, so that the next write to the port waits for good.
#pragma once

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <chrono>
#include <string>
#include <thread>

namespace lumetra::test {

// An upload of 1000 records is far more than any room the kernel could still make.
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
            while (::write(port_, block.data(), block.size()) > 0 ||
                   ::write(port_, block.data(), 1) > 0)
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

}  // namespace lumetra::test

// A serial device opened by path for lumetra-tool send: raw 8N1 without handshaking, written
// through the same timer pump as the editor's link.
#pragma once

#include <string>

#include "devicelink/core/timer_pump.h"

namespace lumetra {

class PosixSerialPort : public PortWriter {
public:
    // Throws FileError naming the device when it cannot be opened or set up.
    PosixSerialPort(const std::string& device, int baud);
    ~PosixSerialPort() override;
    PosixSerialPort(const PosixSerialPort&) = delete;
    PosixSerialPort& operator=(const PosixSerialPort&) = delete;

    bool isOpen() const override { return fd_ >= 0; }
    int bytesNotYetSent() const override;
    void writeByte(std::uint8_t byte) override;
    // Waits until the driver has put every written byte on the wire.
    void drain();

private:
    std::string device_;
    int fd_ = -1;
};

}  // namespace lumetra

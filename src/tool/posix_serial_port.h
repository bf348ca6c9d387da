// A serial device opened by path for lumetra-tool send: raw 8N1 without handshaking, written
// through the same timer pump as the editor's link. Writes never block for good: a device
// that stops reading ends the send after a time limit, and a stop request ends it at once.
#pragma once

#include <atomic>
#include <chrono>
#include <span>
#include <stdexcept>
#include <string>

#include "devicelink/core/timer_pump.h"

namespace lumetra {

inline constexpr std::chrono::milliseconds kSerialWriteTimeout{10000};

// Thrown by a write or a drain that was waiting when a stop was requested.
class PortStopped : public std::runtime_error {
public:
    PortStopped() : std::runtime_error("stopped") {}
};

class PosixSerialPort : public PortWriter {
public:
    // Throws FileError naming the device when it cannot be opened or set up. A write or
    // drain that cannot go on for `writeTimeout` throws FileError; one that is waiting when
    // `stop` becomes true throws PortStopped.
    PosixSerialPort(const std::string& device, int baud, const std::atomic<bool>& stop,
                    std::chrono::milliseconds writeTimeout = kSerialWriteTimeout);
    ~PosixSerialPort() override;
    PosixSerialPort(const PosixSerialPort&) = delete;
    PosixSerialPort& operator=(const PosixSerialPort&) = delete;

    bool isOpen() const override { return fd_ >= 0; }
    int bytesNotYetSent() const override;
    void writeByte(std::uint8_t byte) override;
    // Writes what the line takes at once, without waiting; true when all of it went.
    bool tryWrite(std::span<const std::uint8_t> bytes);
    // Waits until the driver has put every written byte on the wire.
    void drain();

private:
    // Waits up to the time limit for room to write; throws as the writes do.
    void waitWritable(std::chrono::steady_clock::time_point deadline);
    [[noreturn]] void timedOut() const;

    std::string device_;
    int fd_ = -1;
    const std::atomic<bool>& stop_;
    std::chrono::milliseconds writeTimeout_;
};

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulated_serial_port.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace lumetra {
namespace {

SimulatedSerialPort::Clock SteadyClock() {
    const auto start = std::chrono::steady_clock::now();
    return [start] {
        return std::chrono::duration_cast<SimTime>(std::chrono::steady_clock::now() - start);
    };
}

}  // namespace

SimulatedSerialPort::SimulatedSerialPort(Clock clock, QObject* parent)
    : SerialPort(parent), clock_(clock ? std::move(clock) : SteadyClock()) {
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);  // never before what it waits for
    connect(&wake_, &QTimer::timeout, this, &SimulatedSerialPort::advance);
}

bool SimulatedSerialPort::open(const QString&, qint32 baud) {
    if (open_) return true;
    if (baud <= 0) {
        setError(SerialPortError::Other);
        return false;
    }
    setError(SerialPortError::None);
    open_ = true;
    baud_ = baud;
    scheduleAdvance();
    return true;
}

void SimulatedSerialPort::close() {
    if (!open_) return;
    advance();  // bytes already through the line reach the device; the rest is dropped
    open_ = false;
    line_.clear();
    dropReceived();
    wake_.stop();
}

bool SimulatedSerialPort::write(const QByteArray& bytes) {
    if (!open_) return false;
    const SimTime now = clock_();
    // Bytes follow those still on the line, or start at once on an idle line.
    const SimTime start = line_.empty() ? now : std::max(now, line_.back().second);
    const double byteMicros = 1e6 * kBitsPerByte / baud_;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto through =
            start + SimTime(static_cast<SimTime::rep>(byteMicros * double(i + 1) + 0.5));
        line_.emplace_back(static_cast<std::uint8_t>(bytes[i]), through);
    }
    scheduleAdvance();
    return true;
}

qint64 SimulatedSerialPort::bytesNotYetSent() const {
    const SimTime now = clock_();
    qint64 waiting = 0;
    for (auto it = line_.rbegin(); it != line_.rend() && it->second > now; ++it) ++waiting;
    return waiting;
}

void SimulatedSerialPort::clear() {
    advance();
    line_.clear();
    dropReceived();
    scheduleAdvance();
}

void SimulatedSerialPort::advance() {
    if (!open_) return;
    const SimTime now = clock_();
    bool changed = false;
    while (!line_.empty() && line_.front().second <= now) {
        const auto [byte, through] = line_.front();
        line_.pop_front();
        changed = !model_.receive(std::span(&byte, 1), through).empty() || changed;
    }
    QByteArray frames;
    for (const SensorFrame& frame : sensors_.due(now))
        frames.append(reinterpret_cast<const char*>(frame.data()), qsizetype(frame.size()));
    if (!frames.isEmpty()) deliverReceived(frames);
    scheduleAdvance();
    if (changed) emit deviceChanged();
}

void SimulatedSerialPort::scheduleAdvance() {
    const SimTime now = clock_();
    // The pump writes a message only into an empty line, so waking when the line's last byte
    // is through hands the device each message as it arrives.
    std::optional<SimTime> next = sensors_.nextFrameAt(now);
    if (!line_.empty()) next = std::min(next.value_or(line_.back().second), line_.back().second);
    if (!open_ || !next) {
        wake_.stop();
        return;
    }
    // Rounded up, so the wake-up never comes before what it waits for.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - now).count();
    wake_.start(int(std::clamp<decltype(wait)>(wait, 0, std::numeric_limits<int>::max())));
}

void SimulatedSerialPort::setSensorMode(SensorMode mode) {
    sensors_.setMode(mode);
    scheduleAdvance();
}

}  // namespace lumetra

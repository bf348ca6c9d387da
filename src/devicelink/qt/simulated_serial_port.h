// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated Lumetra as a serial port inside the program: written bytes leave at the
// line rate of the opened speed (ten bits a byte), so the link waits for them as it waits
// for a real line, and reach the device model as they arrive; the device's sensor
// readings come back as received bytes. The port wakes only when something is due: the
// line's last byte is through or the sensors' next frames are; an idle line with silent
// sensors costs nothing.
#pragma once

#include <QTimer>
#include <deque>
#include <functional>
#include <utility>

#include "devicelink/sim/device_model.h"
#include "devicelink/sim/sensor_simulation.h"
#include "serial_port.h"

namespace lumetra {

// The name the port selection shows and the link opens.
inline const QString kSimulatedPortName = QStringLiteral("Simulated Lumetra");

class SimulatedSerialPort : public SerialPort {
    Q_OBJECT
public:
    using Clock = std::function<SimTime()>;
    static constexpr int kBitsPerByte = 10;  // start bit, 8 data bits, stop bit

    // `clock` gives the device's time; by default the time since construction.
    explicit SimulatedSerialPort(Clock clock = {}, QObject* parent = nullptr);

    // Any device name opens the simulated device; a speed of 0 or less is refused.
    bool open(const QString& device, qint32 baud) override;
    void close() override;
    bool isOpen() const override { return open_; }
    bool write(const QByteArray& bytes) override;
    qint64 bytesNotYetSent() const override;
    void clear() override;
    void setDtr(bool) override {}
    void setRts(bool) override {}

    // Hands the device every byte whose time on the line has come and sends the sensor
    // frames due; runs by itself when the next of them is due, and at once on demand.
    void advance();

    const DeviceModel& model() const { return model_; }
    SensorSimulation& sensors() { return sensors_; }
    // The sensor readings to send from now on.
    void setSensorMode(SensorMode mode);
    SimTime now() const { return clock_(); }
    // Another clock for the device from now on, as a test steps it.
    void setClock(Clock clock) { clock_ = std::move(clock); }
    qint32 baud() const { return baud_; }

signals:
    // The device received a message.
    void deviceChanged();

private:
    // Sets the wake-up for the next moment advance() has something to do, or none.
    void scheduleAdvance();

    Clock clock_;
    QTimer wake_;
    DeviceModel model_;
    SensorSimulation sensors_;
    bool open_ = false;
    qint32 baud_ = 0;
    std::deque<std::pair<std::uint8_t, SimTime>>
        line_;  // bytes on their way, with when each is through
};

}  // namespace lumetra

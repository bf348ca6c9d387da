// SPDX-License-Identifier: GPL-3.0-or-later
// A started main window whose port slot 2 is a simulated device on a pseudo-terminal, with
// a three-segment session open; the device reads back every message the window sends.
#pragma once

#include <QFile>
#include <QTest>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "devicelink/sim/device_simulator.h"
#include "editor_window_fixture.h"

namespace lumetra::test {

// The hex part of a message's line as the simulated device prints it.
inline std::string HexLine(const MessageBytes& message) {
    return MessageLine(message).substr(0, message.size() * 3);
}

class SimulatedDeviceWindowTest : public EditorWindowTest {
protected:
    SimulatedDeviceWindowTest() {
        mapPortSlot2(QString::fromStdString(device->devicePath()));
        EXPECT_EQ(window->config().link.commPort, 2);
        newSession("3");
    }
    // Names the device of port slot 2 in "Ports.map"; the window reads it at each open.
    void mapPortSlot2(const QString& devicePath) {
        QFile map(dir.filePath("home/Ports.map"));
        EXPECT_TRUE(map.open(QIODevice::WriteOnly | QIODevice::Truncate));
        map.write("COM2=" + devicePath.toUtf8() + "\n");
    }
    // lblFakeToolBar(11), the real-time view's switch.
    void clickRealtimeSwitch() { QTest::mouseClick(tool(11), Qt::LeftButton); }
    // What the device has received so far, one described message a line; waits until
    // nothing more arrives for a while.
    std::vector<std::string> received() {
        std::ostringstream out;
        for (int quiet = 0; quiet < 20;) {
            quiet = device->poll(0, out) > 0 ? 0 : quiet + 1;
            QTest::qWait(10);
        }
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The same, the hex bytes of each message only.
    std::vector<std::string> receivedHex() {
        std::vector<std::string> lines = received();
        for (std::string& line : lines) line = line.substr(0, line.find("  ") + 1);
        return lines;
    }

    std::unique_ptr<DeviceSimulator> device = std::make_unique<DeviceSimulator>();
};

}  // namespace lumetra::test

// SPDX-License-Identifier: GPL-3.0-or-later
// "Send to Lumetra" of both special-segment editors, end to end: the window talks to a
// simulated device on a pseudo-terminal, which reads back every message byte for byte.
#include <QPushButton>
#include <gtest/gtest.h>

#include "devicelink/qt/device_link.h"
#include "support/simulated_device_window.h"

namespace lumetra::test {
namespace {

constexpr char kEndLive[] = "A3 BA 14 01 71 ";

// The command byte of each received message that is not an end of live control, with its
// length in bytes.
std::vector<std::pair<std::string, std::size_t>> Commands(const std::vector<std::string>& hex) {
    std::vector<std::pair<std::string, std::size_t>> commands;
    for (const std::string& line : hex)
        if (line != kEndLive) commands.emplace_back(line.substr(6, 2), line.size() / 3);
    return commands;
}

struct SendCase {
    const char* menu;
    const char* sendButton;
    std::vector<std::pair<std::string, std::size_t>> messages;
};

const SendCase kSendCases[] = {
    {"mnuSendSupCmnds", "cmdSpclValus(1)", {{"2A", 17}}},
    {"mnuEditBFseg", "cmdSend2Lmtr", {{"2D", 17}, {"2B", 17}}},
};

using SpecialDeviceTest = SimulatedDeviceWindowTest;

TEST_F(SpecialDeviceTest, SendFromAClosedPortOpensItForTheMessagesAlone) {
    for (const SendCase& c : kSendCases) {
        action(c.menu)->trigger();
        find<QPushButton>(c.sendButton)->click();
        const std::vector<std::string> hex = receivedHex();
        EXPECT_EQ(Commands(hex), c.messages) << c.menu;
        // Opened at the live speed: an end of live control on either side.
        ASSERT_GE(hex.size(), 2u) << c.menu;
        EXPECT_EQ(hex.front(), kEndLive) << c.menu;
        EXPECT_EQ(hex.back(), kEndLive) << c.menu;
        EXPECT_TRUE(portClosed()) << c.menu;
    }
}

TEST_F(SpecialDeviceTest, SendOnThePortOfTheRealtimeViewLeavesItOpen) {
    for (const SendCase& c : kSendCases) {
        clickRealtimeSwitch();
        ASSERT_TRUE(window->link().isOpen());
        received();  // the end of live control that opening sends
        action(c.menu)->trigger();
        find<QPushButton>(c.sendButton)->click();
        EXPECT_EQ(receivedHex().size(), c.messages.size()) << c.menu;
        EXPECT_TRUE(window->link().isOpen()) << c.menu;
        clickRealtimeSwitch();
        received();
    }
}

}  // namespace
}  // namespace lumetra::test

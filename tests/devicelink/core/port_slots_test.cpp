// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "devicelink/core/port_slots.h"

namespace lumetra {
namespace {

// One line of map text and the device expected for one slot. The rejection cases check slot 1,
// where an accepted line would have landed.
struct MapCase {
    const char* name;
    std::string text;
    int slot;
    std::string device;  // expected for `slot`; empty: not mapped
};

// Parameterized so that each MapCase runs and is reported as its own test.
class ParsePortsMapTest : public ::testing::TestWithParam<MapCase> {};

// Slots are numbered from 1, while the parsed map is indexed from 0, hence slot - 1.
TEST_P(ParsePortsMapTest, MapsTheSlot) {
    const MapCase& c = GetParam();
    EXPECT_EQ(ParsePortsMap(c.text)[static_cast<std::size_t>(c.slot - 1)], c.device);
}

// The accepted cases cover CR LF, blanks around key and value, a lower-case key, a byte-order
// mark, a leading zero, an equals sign or non-ASCII text inside the device, and a later line
// overriding an earlier one. The rejected cases cover slots 0 and 17, three digits, signs, other
// keys, no equals sign, an empty or control-character device, and a device longer than
// kPortDeviceMaxLength. An empty value does not erase an earlier mapping. The lambda turns each
// case's name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParsePortsMapTest,
    ::testing::Values(
        MapCase{"Plain", "COM1=/dev/ttyUSB0\n", 1, "/dev/ttyUSB0"},
        MapCase{"LastLineWithoutNewline", "COM2=/dev/pts/3", 2, "/dev/pts/3"},
        MapCase{"CrLf", "COM3=/dev/ttyS0\r\nCOM4=/dev/ttyS1\r\n", 3, "/dev/ttyS0"},
        MapCase{"BlanksAround", " \tcom16 =  /dev/my port \t\n", 16, "/dev/my port"},
        MapCase{"ByteOrderMark", "\xEF\xBB\xBF" "COM5=/dev/ttyACM0\n", 5, "/dev/ttyACM0"},
        MapCase{"LaterLineWins", "COM6=/dev/a\nCOM6=/dev/b\n", 6, "/dev/b"},
        MapCase{"LeadingZero", "COM07=/dev/x\n", 7, "/dev/x"},
        MapCase{"DeviceWithEquals", "COM8=/dev/a=b\n", 8, "/dev/a=b"},
        MapCase{"NonAsciiDevice", "COM9=/dev/p\xC3\xA9riph\n", 9, "/dev/p\xC3\xA9riph"},
        MapCase{"SlotZero", "COM0=/dev/x\n", 1, ""},
        MapCase{"SlotSeventeenNotSlotOne", "COM17=/dev/x\n", 1, ""},
        MapCase{"ThreeDigits", "COM001=/dev/x\n", 1, ""},
        MapCase{"NoNumber", "COM=/dev/x\n", 1, ""},
        MapCase{"SignedNumber", "COM+1=/dev/x\nCOM-1=/dev/y\n", 1, ""},
        MapCase{"OtherKey", "LPT1=/dev/lp0\nCOMX1=/dev/x\n", 1, ""},
        MapCase{"NoEquals", "COM1 /dev/x\n", 1, ""},
        MapCase{"EmptyDevice", "COM1=   \n", 1, ""},
        MapCase{"ControlCharacter", std::string("COM1=/dev/x\0y\n", 14), 1, ""},
        MapCase{"EmptyDoesNotEraseEarlier", "COM2=/dev/a\nCOM2=\n", 2, "/dev/a"},
        MapCase{"JunkAroundGoodLine", "\x01\x02garbage\n\n=\nCOM10=/dev/good\n#COM10=/dev/bad\n", 10, "/dev/good"},
        MapCase{"OverlongDevice", "COM11=/dev/" + std::string(kPortDeviceMaxLength, 'x') + "\n", 11, ""}),
    [](const ::testing::TestParamInfo<MapCase>& info) { return info.param.name; });

// Every slot must stay empty for empty text, text of blank lines only, and 4096 bytes of binary.
TEST(ParsePortsMap, EmptyAndBinaryTextMapNothing) {
    std::string binary;
    // Because 37 is odd, each run of 256 consecutive i values produces all 256 byte values, so
    // every byte value appears 16 times.
    for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>(i * 37));
    for (const std::string& text : {std::string(), std::string("\n\n\r\n"), binary}) {
        for (const std::string& device : ParsePortsMap(text)) EXPECT_EQ(device, "");
    }
}

// Digit runs compare by value, so ttyS2 sorts before ttyS10. The text before the digits compares
// as text, which puts ttyACM ahead of ttyS and ttyUSB.
TEST(SortPortLocations, NumbersCompareByValue) {
    EXPECT_EQ(SortPortLocations({"/dev/ttyS10", "/dev/ttyUSB0", "/dev/ttyS2", "/dev/ttyACM1", "/dev/ttyS0",
                                 "/dev/ttyS1"}),
              (std::vector<std::string>{"/dev/ttyACM1", "/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS10",
                                        "/dev/ttyUSB0"}));
}

// Equal values spelled with different zero counts still get one fixed order, here the most leading
// zeros first, so the result never depends on the input order.
TEST(SortPortLocations, SameValueDifferentSpellingKeepsAStrictOrder) {
    EXPECT_EQ(SortPortLocations({"/dev/ttyS1", "/dev/ttyS01", "/dev/ttyS001"}),
              (std::vector<std::string>{"/dev/ttyS001", "/dev/ttyS01", "/dev/ttyS1"}));
}

struct SlotCase {
    int slot;
    std::string device;
};

// Slots 2 and 16 come from the map; the other slots take the n-th system port, counting from 1.
// Slot 4 has no fourth port and gives an empty string, as do slots 0, 17 and -1, which lie outside
// 1 to 16.
TEST(PortSlotDevice, MappedSlotWinsElseTheNthSystemPort) {
    PortMap map = ParsePortsMap("COM2=/dev/pts/7\nCOM16=/dev/pts/9\n");
    std::vector<std::string> ports = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2"};
    for (const SlotCase& c : {SlotCase{1, "/dev/ttyS0"}, SlotCase{2, "/dev/pts/7"}, SlotCase{3, "/dev/ttyS2"},
                              SlotCase{4, ""}, SlotCase{16, "/dev/pts/9"}, SlotCase{0, ""}, SlotCase{17, ""},
                              SlotCase{-1, ""}}) {
        EXPECT_EQ(PortSlotDevice(c.slot, map, ports), c.device) << "slot " << c.slot;
    }
}

}  // namespace
}  // namespace lumetra

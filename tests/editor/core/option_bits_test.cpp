// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "editor/core/option_boxes.h"

namespace lumetra {
namespace {

// Each box maps to one bit in OptFlagsA, OptFlagsB or KindFlags. ChecksFromOptionBits must map
// that bit back to the same single box.
TEST(OptionBitsFromChecks, EachCheckBoxSetsItsOwnBit) {
    const struct {
        int box;
        std::uint8_t a, b, kind;
    } table[] = {
        {0, 0, 0x01, 0},  {1, 0x20, 0, 0}, {2, 0x10, 0, 0}, {3, 0, 0x04, 0},
        {4, 0, 0x02, 0},  {5, 0x08, 0, 0}, {6, 0x04, 0, 0}, {7, 0x40, 0, 0},
        {8, 0, 0x08, 0},  {9, 0, 0, 0x01}, {10, 0, 0, 0x02}, {11, 0, 0x10, 0},
        {12, 0, 0x20, 0}, {13, 0, 0x40, 0}, {14, 0, 0x80, 0},
    };
    for (const auto& row : table) {
        OptionBoxValues checks{};
        checks[row.box] = true;
        OptionBits bits = OptionBitsFromChecks(checks, 0, false);
        EXPECT_EQ(bits.OptFlagsA, row.a) << row.box;
        EXPECT_EQ(bits.OptFlagsB, row.b) << row.box;
        EXPECT_EQ(bits.KindFlags, row.kind) << row.box;
        EXPECT_EQ(ChecksFromOptionBits(bits).optionBoxes, checks) << row.box;
    }
}

TEST(OptionBitsFromChecks, AddsSoundTableAndLastSegmentMark) {
    OptionBoxValues none{};
    // The sound table occupies the low bits of OptFlagsA, and the last-segment mark adds 0x80:
    // table 3 with the mark gives 0x83.
    EXPECT_EQ(OptionBitsFromChecks(none, 2, false).OptFlagsA, 0x02);
    EXPECT_EQ(OptionBitsFromChecks(none, 3, true).OptFlagsA, 0x83);
    OptionBoxValues all;
    all.fill(true);
    OptionBits bits = OptionBitsFromChecks(all, 1, true);
    // The boxes in OptFlagsA give 0x7C. Adding table 1 and the 0x80 mark gives 0xFD. OptFlagsB has
    // all eight bits set and KindFlags two bits.
    EXPECT_EQ(bits.OptFlagsA, 0xFD);
    EXPECT_EQ(bits.OptFlagsB, 0xFF);
    EXPECT_EQ(bits.KindFlags, 0x03);
}

TEST(ChecksFromOptionBits, IgnoresTheBitsNoCheckBoxShows) {
    // The 0x80 mark in OptFlagsA and KindFlags 0x0C map to no box. Only the sound table, 3, is
    // read back.
    OptionChecks checks = ChecksFromOptionBits({0x83, 0x00, 0x0C});
    EXPECT_EQ(checks.soundTable, 3);
    EXPECT_EQ(checks.optionBoxes, OptionBoxValues{});
}

}  // namespace
}  // namespace lumetra

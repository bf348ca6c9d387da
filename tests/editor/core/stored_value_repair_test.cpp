// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <limits>

#include "editor/core/stored_value_repair.h"

namespace lumetra {
namespace {

// Each stored frequency is repaired on its own. NaN, negative infinity and negatives become 0.
// Positive infinity and 3.4e38 become kMaxDeviceFrequency. Values already in range, including 0,
// are kept exactly.
TEST(RepairStoredValues, HoldsOnlyWhatTheDeviceCannotTake) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float stored;
        float shown;
    } frequencies[] = {{nan, 0}, {inf, kMaxDeviceFrequency}, {-inf, 0}, {-0.5f, 0}, {3.4e38f, kMaxDeviceFrequency},
                       {12.34f, 12.34f}, {51.1f, 51.1f}, {0, 0}};
    for (const Case& c : frequencies) {
        // A fresh default record each time, so only Ch2FreqFinish differs from the defaults.
        SegmentRecord r = DefaultSegment('.');
        r.Ch2FreqFinish = c.stored;
        EXPECT_EQ(RepairStoredValues(r, '.').Ch2FreqFinish, c.shown) << c.stored;
    }
    // The decimal separator passed in (',' here) is the same one used to build the default record.
    SegmentRecord r = DefaultSegment(',');
    r.Ch1BriteStart = 255;
    r.Ch2BriteFinish = 15;
    r.PitchStart = -32768;
    r.PitchFinish = 32767;
    const SegmentRecord shown = RepairStoredValues(r, ',');
    // A brightness of 255 is held at 15, and 15 itself is kept.
    EXPECT_EQ(shown.Ch1BriteStart, 15);
    EXPECT_EQ(shown.Ch2BriteFinish, 15);
    // Pitch is held to 0..kMaxDevicePitch, from both ends of the 16-bit range.
    EXPECT_EQ(shown.PitchStart, 0);
    EXPECT_EQ(shown.PitchFinish, kMaxDevicePitch);
    EXPECT_EQ(shown.SegTime, r.SegTime);  // a proper time text stays as stored
}

// A time text with one non-ASCII leading byte keeps the rest of its characters, and that byte is
// shown as a space.
TEST(RepairStoredValues, TimeTextsOfOtherBytesKeepTheirTextCharacters) {
    SegmentRecord r = DefaultSegment('.');
    r.setSegTime("\xC8" "1:15.0");
    EXPECT_EQ(RepairStoredValues(r, '.').segTimeText(), " 1:15.0");
    // When every byte of the time text is non-ASCII, the repaired text must still be all ASCII and
    // contain a ':', so a time is still shown.
    for (char& c : r.SegTime) c = static_cast<char>(0xC8);
    const std::string shown = RepairStoredValues(r, '.').segTimeText();
    for (char c : shown) EXPECT_LT(static_cast<unsigned char>(c), 128);
    EXPECT_NE(shown.find(':'), std::string::npos);
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <gtest/gtest.h>

#include "common/core/time_text.h"

namespace lumetra {
namespace {

// One typed text and the expected result under each PC separator.
struct NormalizeCase {
    const char* typed;
    const char* withDot;
    const char* withComma;
};

// Minutes are padded to two places with a leading space. The tenth is rounded down to 0 or 5, and
// the result is clamped between 0:00.5 and 20:00.0. A bare number counts seconds ("75" gives
// 1:15.0), seconds past 59 carry into minutes ("0:60" gives 1:00.0), and signs and letters are
// dropped ("-3:10" gives 3:10.0).
TEST(NormalizeTimeText, WritesMinutesSecondsAndAHalfSecondTenth) {
    const NormalizeCase cases[] = {
        {"75", " 1:15.0", " 1:15,0"},
        {"0:07.3", " 0:07.0", " 0:07,0"},
        {"0:07.6", " 0:07.5", " 0:07,5"},
        {"0:07,6", " 0:07.5", " 0:07,5"},
        {"25:00", "20:00.0", "20:00,0"},
        {"20:00", "20:00.0", "20:00,0"},
        {"0:00", " 0:00.5", " 0:00,5"},
        {"", " 0:00.5", " 0:00,5"},
        {"12:03", "12:03.0", "12:03,0"},
        {"3:", " 3:00.0", " 3:00,0"},
        {"0:5.", " 0:05.0", " 0:05,0"},
        {"0:.7", " 0:00.5", " 0:00,5"},
        {"0:07.49", " 0:07.0", " 0:07,0"},
        {"1:59.9", " 1:59.5", " 1:59,5"},
        {"0:60", " 1:00.0", " 1:00,0"},
        {"150", " 2:30.0", " 2:30,0"},
        {"-3:10", " 3:10.0", " 3:10,0"},
        {"1a:2b", " 1:02.0", " 1:02,0"},
        {"0:15.0:99", " 0:15.0", " 0:15,0"},  // only the first 7 characters count
        {"19:75", "20:00.0", "20:00,0"},      // carrying past 20 minutes stops at the longest
        {"9999999", "20:00.0", "20:00,0"},
    };
    // Each typed text is checked under both separators.
    for (const NormalizeCase& c : cases) {
        EXPECT_EQ(NormalizeTimeText(c.typed, '.'), c.withDot) << '"' << c.typed << '"';
        EXPECT_EQ(NormalizeTimeText(c.typed, ','), c.withComma) << '"' << c.typed << '"';
    }
}

// Minutes are not padded here, and tenths round down to a half: 154 gives 0:15.0 and 6599 gives
// 10:59.5.
TEST(TimeTextFromTenths, SplitsMinutesAndRoundsTenthsToHalves) {
    const struct {
        int tenths;
        const char* text;
    } cases[] = {
        {155, "0:15.5"}, {600, "1:00.0"}, {5, "0:00.5"}, {154, "0:15.0"},
        {12000, "20:00.0"}, {6599, "10:59.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeTextFromTenths(c.tenths, '.'), c.text) << c.tenths;
        // Written into a record's field, over whatever stood there, the rest spaces.
        std::array<char, kTimeTextLength> field;
        // Filling with 'x' shows that WriteTimeText writes every cell of the field, not only the
        // length of the text.
        field.fill('x');
        WriteTimeText(c.tenths, '.', field);
        std::string expected = c.text;
        expected.resize(kTimeTextLength, ' ');
        EXPECT_EQ(std::string(field.data(), field.size()), expected) << c.tenths;
    }
    EXPECT_EQ(TimeTextFromTenths(155, ','), "0:15,5");
}

// A stored field, the separator in use, and the tenths the slider must take from it.
struct ReadCase {
    const char* text;
    char sep;
    int tenths;
    const char* rewritten;  // nullptr: the field keeps its text
};

// Stored text that already has the right form and separator is not rewritten. The other separator
// is rewritten to the one in use. 25:00.0 clamps to 12000 tenths and is rewritten as 20:00.0. Zero
// and negative times give the 5-tenth minimum without any rewrite.
TEST(ReadTimeForSlider, ReadsAndRepairsTheFieldWhenSelected) {
    const ReadCase cases[] = {
        {" 0:15.5", '.', 155, nullptr},
        {" 0:15,5", ',', 155, nullptr},
        {" 0:15.5", ',', 155, " 0:15,5"},  // stored with the other separator
        {" 2:00.0", '.', 1200, nullptr},
        {"75", '.', 100, " 0:10.0"},
        {"1:x3", '.', 630, "1:3"},
        {"1:", '.', 600, nullptr},
        {"25:00.0", '.', 12000, "20:00.0"},
        {"0:00.0", '.', 5, nullptr},
        {"-5e13e2+:", '.', 5, nullptr},  // minutes far below an int's range
        {"-1:30.0", '.', 5, nullptr},
    };
    for (const ReadCase& c : cases) {
        TimeReading reading = ReadTimeForSlider(c.text, c.sep);
        SCOPED_TRACE(std::string("\"") + c.text + "\" sep " + c.sep);
        EXPECT_EQ(reading.tenths, c.tenths);
        // A null rewritten means the field keeps its text, so rewrittenText must be empty.
        if (c.rewritten) {
            EXPECT_EQ(reading.rewrittenText, std::optional<std::string>(c.rewritten));
        } else {
            EXPECT_FALSE(reading.rewrittenText.has_value());
        }
    }
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <map>
#include <string>

#include "common/core/number_text.h"

namespace lumetra {
namespace {

// A number conversion that knows only the listed texts, as a PC's locale would answer.
auto Locale(std::map<std::string, float> answers) {
    // The lambda holds its own copy of the map, so the converter stays usable after Locale
    // returns; any text missing from the map counts as refused, as a locale rejecting it would.
    return [answers](std::string_view text) -> std::optional<float> {
        auto it = answers.find(std::string(text));
        if (it == answers.end()) return std::nullopt;
        return it->second;
    };
}

// Each case lists what the locale makes of "3.45" and "3,45". The expected testResult is 1 for
// dot, 2 for comma and 0 for neither, with '*' in both fields. When both texts read as 3.45 the
// dot wins. Reading "3.45" as 345 and "3,45" as 3 matches neither.
TEST(DetectDecimalSeparator, FindsThePcSeparator) {
    const struct {
        const char* name;
        std::map<std::string, float> answers;
        char decimal, other;
        int result;
    } cases[] = {
        {"dot", {{"3.45", 3.45f}}, '.', ',', 1},
        {"dot, comma as grouping", {{"3.45", 3.45f}, {"3,45", 345.0f}}, '.', ',', 1},
        {"comma, dot as grouping", {{"3.45", 345.0f}, {"3,45", 3.45f}}, ',', '.', 2},
        {"comma, dot refused", {{"3,45", 3.45f}}, ',', '.', 2},
        {"lenient, both read", {{"3.45", 3.45f}, {"3,45", 3.45f}}, '.', ',', 1},
        {"neither", {}, '*', '*', 0},
        {"neither, both wrong", {{"3.45", 345.0f}, {"3,45", 3.0f}}, '*', '*', 0},
    };
    for (const auto& c : cases) {
        // The detector is handed only the fake conversion, so its verdict rests entirely on these
        // answers.
        DecimalSeparators found = DetectDecimalSeparator(Locale(c.answers));
        EXPECT_EQ(found.decimal, c.decimal) << c.name;
        EXPECT_EQ(found.other, c.other) << c.name;
        EXPECT_EQ(found.testResult, c.result) << c.name;
    }
}

}  // namespace
}  // namespace lumetra

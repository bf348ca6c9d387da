// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "common/core/number_text.h"

namespace lumetra {
namespace {

// CleanNumberText keeps only digits and the first separator, and writes that separator as the PC's
// own. Signs, letters, spaces, exponent marks and non-ASCII bytes all go. For example, "1a2.3.4"
// keeps 1, 2, the first dot, 3 and 4, giving "12.34", and "1e3" gives "13".
TEST(CleanNumberText, KeepsDigitsAndTheFirstSeparatorUnderEitherFormat) {
    struct Case {
        const char* typed;
        const char* withDot;    // PC separator "."
        const char* withComma;  // PC separator ","
    };
    const Case cases[] = {
        {"12.5", "12.5", "12,5"},
        {"12,5", "12.5", "12,5"},
        {"1a2.3.4", "12.34", "12,34"},
        {"1,2.3", "12.3", "1,23"},  // the PC's own separator wins when both appear
        {"", "", ""},
        {"abc", "", ""},
        {".", "", ""},
        {",", "", ""},
        {"-5", "5", "5"},
        {" 7 ", "7", "7"},
        {"5.", "5.", "5,"},
        {".5", ".5", ",5"},
        {"1e3", "13", "13"},
        {"\xE9" "4\xFF" "2", "42", "42"},
    };
    // Each typed text is checked under both PC separators.
    for (const Case& c : cases) {
        EXPECT_EQ(CleanNumberText(c.typed, '.'), c.withDot) << '"' << c.typed << '"';
        EXPECT_EQ(CleanNumberText(c.typed, ','), c.withComma) << '"' << c.typed << '"';
    }
}

TEST(ForeignSeparator, IsTheOtherOfDotAndComma) {
    EXPECT_EQ(ForeignSeparator('.'), ',');
    EXPECT_EQ(ForeignSeparator(','), '.');
}

// LeadingNumber skips spaces inside the number ("  1 2" gives 12, "- 3" gives -3) and takes 'd' as
// an exponent ("1d2" gives 100). It stops at the first character it cannot use: "15,5" gives 15,
// and "2e" gives 2 because the exponent has no digits. Text with no number, or one beyond a double
// such as "1e999", gives 0.
TEST(LeadingNumber, ReadsLikeThePlainNumberParse) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"15.5", 15.5}, {"  1 2", 12},  {"3e2", 300},   {"abc", 0},   {"-1.5x", -1.5},
        {"15,5", 15},   {"", 0},        {".5", 0.5},    {"+4", 4},    {"1d2", 100},
        {"2e", 2},      {"7e+1x", 70},  {"1e999", 0},   {"- 3", -3},  {"0:15", 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

// 400 nines is about 1e400, beyond a double, yet the result must not become infinity.
TEST(LeadingNumber, HugeDigitStringsStayFinite) {
    EXPECT_TRUE(std::isfinite(LeadingNumber(std::string(400, '9'))));
}

// ParseNumber accepts the text only if all of it, apart from surrounding spaces, is one number
// using exactly the given separator. Leftover characters, a second separator, a lone sign or
// separator, exponent digits that are missing, or overflow ("1e400") all give nullopt.
TEST(ParseNumber, AcceptsOnlyAWholeNumberInTheGivenFormat) {
    struct Case {
        const char* text;
        char sep;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"12.5", '.', 12.5},  {"12,5", ',', 12.5},   {"12,5", '.', std::nullopt},
        {"12.5", ',', std::nullopt},                  {" 7 ", '.', 7},
        {"-1.5", '.', -1.5},  {"+4", '.', 4},        {"5.", '.', 5},
        {".5", '.', 0.5},     {"1e3", '.', 1000},    {"1E-1", '.', 0.1},
        {"1e", '.', std::nullopt},                    {"", '.', std::nullopt},
        {" ", '.', std::nullopt},                     {".", '.', std::nullopt},
        {"-", '.', std::nullopt},                     {"12.5x", '.', std::nullopt},
        {"1.2.3", '.', std::nullopt},                 {"1 2", '.', std::nullopt},
        {"1e400", '.', std::nullopt},                 {"abc", '.', std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<double> got = ParseNumber(c.text, c.sep);
        // ASSERT stops the test on a mismatch in presence, so *c.value below is only read when
        // both sides hold a value.
        ASSERT_EQ(got.has_value(), c.value.has_value()) << '"' << c.text << "\" with " << c.sep;
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.value) << '"' << c.text << '"';
        }
    }
}

// The text is the shortest one that reads back as the same float, with no ".0" on whole values,
// and the given separator is put in place of the point.
TEST(FormatSingle, ShortestTextWithThePcSeparator) {
    EXPECT_EQ(FormatSingle(8.0f, '.'), "8");
    EXPECT_EQ(FormatSingle(12.5f, '.'), "12.5");
    EXPECT_EQ(FormatSingle(12.5f, ','), "12,5");
    EXPECT_EQ(FormatSingle(0.5f, ','), "0,5");
    EXPECT_EQ(FormatSingle(7.83f, '.'), "7.83");  // not 7.8299999...
    EXPECT_EQ(FormatSingle(-3.25f, '.'), "-3.25");
}

// Exact ties go to the even integer, others to the nearest. 0x1p52 - 0.5 is a tie between 2^52-1
// and 2^52, so it goes to the even 2^52. 0x1p53 + 2 is already an integer and must come back
// unchanged.
TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
    const struct {
        double in;
        double out;
    } cases[] = {{2.5, 2},   {3.5, 4},   {-2.5, -2}, {-3.5, -4}, {0.5, 0},  {1.5, 2},
                 {2.4, 2},   {2.6, 3},   {-2.6, -3}, {7, 7},     {255.5, 256},
                 {-0.4, 0},  {0x1p52 - 0.5, 0x1p52}, {0x1p53 + 2, 0x1p53 + 2}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
    EXPECT_FALSE(std::signbit(RoundHalfEven(-0.4)));  // shows as "0", never "-0"
    // NaN passes through as NaN.
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <vector>

#include "common/core/sequential_text.h"

namespace lumetra {
namespace {

// Collects items until next() returns nothing, keeping the order in which they were read.
std::vector<SequentialItem> AllItems(std::string_view text) {
    SequentialReader reader(text);
    std::vector<SequentialItem> items;
    while (auto item = reader.next()) items.push_back(*item);
    return items;
}

// Items on a line are joined by commas and each line ends in CRLF. Booleans are written as #TRUE#
// and #FALSE#. Text is put in quotes with any double quotes inside it dropped, so "say \"hi\"" is
// written as "say hi".
TEST(SequentialWriter, CommaSeparatedStatementsEndingInCrLf) {
    SequentialWriter w;
    w.text("Arial").number(12.5).boolean(true).boolean(false).endLine();
    w.number(-3).endLine();
    w.text("say \"hi\"").number(0.1).endLine();
    EXPECT_EQ(w.str(), "\"Arial\",12.5,#TRUE#,#FALSE#\r\n-3\r\n\"say hi\",0.1\r\n");
}

TEST(SequentialReader, SplitsItemsAtCommasAndLineBreaks) {
    struct Expected {
        const char* text;
        bool quoted;
    };
    const std::vector<Expected> expected = {
        {"a,b", true}, {"12", false}, {"#TRUE#", false}, {"", false}, {"x y", true},
        {"3", false},  {"4", false},  {"ab", true},      {"5", false}, {"open", true},
    };
    // Traced through the input: quotes keep "a,b" as one item, and spaces around 12 are trimmed.
    // The empty field between commas is an empty unquoted item, while the blank lines after 3 give
    // no items at all. "cd" after the closing quote of "ab" is dropped, and the unclosed "open
    // runs to the end.
    std::vector<SequentialItem> items =
        AllItems("\"a,b\",  12 ,#TRUE#,,\"x y\"\r\n3\n\r\n\r\n4\r\n\"ab\"cd,5\r\n\"open");
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].text, expected[i].text) << "item " << i;
        EXPECT_EQ(items[i].quoted, expected[i].quoted) << "item " << i;
    }
}

// Whitespace and line breaks alone give no items, unlike an empty field between two commas.
TEST(SequentialReader, EmptyInputHasNoItems) {
    EXPECT_TRUE(AllItems("").empty());
    EXPECT_TRUE(AllItems(" \r\n\r\n\t").empty());
}

// toNumber always reads the dot, whatever the PC's separator. An unquoted empty item is 0, but a
// quoted empty string, a semicolon or a boolean marker is not a number.
TEST(SequentialReader, NumbersUseTheDotWhateverThePc) {
    const struct {
        SequentialItem item;
        std::optional<double> value;
    } cases[] = {
        {{"12.5", false}, 12.5},        {{"-3", false}, -3},
        {{"1e3", false}, 1000},         {{"", false}, 0},  // an empty item reads as 0
        {{"", true}, std::nullopt},     {{"abc", false}, std::nullopt},
        {{"12;5", false}, std::nullopt}, {{"#TRUE#", false}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SequentialReader::toNumber(c.item), c.value) << '"' << c.item.text << '"';
    }
}

// toWhole rounds ties to even (2.5 gives 2, 3.5 gives 4) and then checks the range, which includes
// both ends: 255 and -32768 pass, while 300, -1 and 1e300 give nullopt.
TEST(SequentialReader, WholeNumbersRoundAndRefuseOutOfRange) {
    const struct {
        const char* text;
        long long min, max;
        std::optional<long long> value;
    } cases[] = {
        {"255", 0, 255, 255},       {"300", 0, 255, std::nullopt}, {"-1", 0, 255, std::nullopt},
        {"2.5", 0, 255, 2},         {"3.5", 0, 255, 4},            {"abc", 0, 255, std::nullopt},
        {"1e300", 0, 255, std::nullopt},
        {"-32768", -32768, 32767, -32768},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SequentialReader::toWhole({c.text, false}, c.min, c.max), c.value) << c.text;
    }
}

// The quoted and unquoted form of each text must give the same answer. The words match in the
// letter cases shown, -1 and 0 stand for true and false, and a marker that is cut short is
// refused.
TEST(SequentialReader, BooleansInEveryWrittenForm) {
    const struct {
        const char* text;
        std::optional<bool> value;
    } cases[] = {
        {"#TRUE#", true},  {"#FALSE#", false}, {"True", true}, {"False", false},
        {"TRUE", true},    {"false", false},   {"-1", true},   {"0", false},
        {"yes", std::nullopt}, {"#TRUE", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SequentialReader::toBoolean({c.text, false}), c.value) << c.text;
        EXPECT_EQ(SequentialReader::toBoolean({c.text, true}), c.value) << '"' << c.text << '"';
    }
}

TEST(SequentialText, WrittenItemsReadBack) {
    SequentialWriter w;
    w.text("7,83").number(273.2).boolean(true).endLine().text("").number(-0.5);
    std::vector<SequentialItem> items = AllItems(w.str());
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].text, "7,83");
    EXPECT_EQ(SequentialReader::toNumber(items[1]), 273.2);
    EXPECT_EQ(SequentialReader::toBoolean(items[2]), true);
    EXPECT_EQ(items[3].text, "");
    // An empty string written as text reads back quoted, which tells it apart from an empty field.
    // The comma in "7,83" stays inside its quoted item.
    EXPECT_TRUE(items[3].quoted);
    EXPECT_EQ(SequentialReader::toNumber(items[4]), -0.5);
}

}  // namespace
}  // namespace lumetra

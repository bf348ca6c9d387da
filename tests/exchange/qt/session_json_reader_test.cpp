// SPDX-License-Identifier: GPL-3.0-or-later
// Sessions out to JSON and back through Qt's parser, and every fault named by its place.
#include <gtest/gtest.h>

#include <algorithm>

#include "exchange/core/exchange_error.h"
#include "exchange/core/json_text.h"
#include "exchange/qt/session_json_reader.h"
#include "support/mixed_session.h"

namespace lumetra {
namespace {

// Runs the reader with '.' as the decimal separator and returns the text of the ExchangeError it
// throws, or "(accepted)" when it returns normally. Any other exception escapes and fails the
// calling test, so the tables below compare exact refusal wording.
std::string Refusal(const std::string& json) {
    try {
        // The records read are dropped; only whether and how the call throws counts.
        ReadSessionJson(json, '.');
    } catch (const ExchangeError& e) {
        return e.what();
    }
    return "(accepted)";
}

// For each separator, a mixed session is written and read back with that same separator. The
// records must compare equal, and writing them again must give identical text, so reading and
// writing leave the writer's output unchanged.
TEST(SessionJsonReaderTest, ASessionInTheStandardFormComesBackByteForByte) {
    for (char sep : {'.', ','}) {
        const std::vector<SegmentRecord> records = test::MixedSession(sep);
        const std::string json = SessionJsonText(records);
        const std::vector<SegmentRecord> back = ReadSessionJson(json, sep);
        EXPECT_EQ(back, records);
        EXPECT_EQ(SessionJsonText(back), json);
    }
}

// Segment 2 is supplemental: after "Segment" and "Kind" it goes straight to the supplemental keys,
// with no regular-segment keys between them. "Format" must sit at offset 4, after the brace, a
// newline and a two-space indent, with "Version" on the next line.
TEST(SessionJsonReaderTest, ObjectsHoldOnlyTheKeysOfTheirKind) {
    const std::string json = SessionJsonText(test::MixedSession());
    EXPECT_NE(
        json.find("{\"Segment\": 2, \"Kind\": \"supplemental\", \"Supplemental LFO #1\": 7.83, "
                  "\"Supplemental LFO #1 Active\": true,"),
        std::string::npos)
        << json;
    EXPECT_EQ(json.find("\"Format\": \"Lumetra session\",\n  \"Version\": 1,"), 4u);
}

TEST(SessionJsonReaderTest, EveryFaultIsNamedByItsPlace) {
    // The root object up to the opening bracket of the segment array; cases append a segment and
    // close it with "]}".
    const std::string head = "{\"Format\": \"Lumetra session\", \"Version\": 1, \"Segments\": [";
    const std::string good = SessionJsonText(test::MixedSession());
    // Copies `good` and replaces the first occurrence of `from`. `from` must occur in `good`,
    // because a miss makes find return npos and std::string::replace throws std::out_of_range.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The table shows the order of checks. A wrong "Format" is named before a missing "Version",
    // and a wrong "Version" before the unknown "Notes". Numbers are quoted back re-formatted, so
    // 1e300 appears as "1e+300". Nine brackets pass the depth of 8 at column 9, but ten brackets
    // inside a string do not count.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"{\"Format\": \"Lumetra session\",\n  \"Version\" 1}",
         "line 2, column 14: missing name separator"},
        {"[1, 2]", "line 1: an object with \"Format\", \"Version\" and \"Segments\""},
        {"{\"Format\": \"Lumetra album\"}",
         "key \"Format\": \"Lumetra session\" (a Lumetra session in JSON)"},
        {"{\"Format\": \"Lumetra session\", \"Version\": 2}",
         "key \"Version\": format version 1, the one this program reads"},
        {head + "]}", "no segments: a session holds at least one"},
        {"{\"Format\": \"Lumetra session\", \"Version\": 1, \"Segments\": {}}",
         "key \"Segments\": an array of segments"},
        {"{\"Format\": \"Lumetra session\", \"Version\": 1, \"Notes\": 1, \"Segments\": []}",
         "key \"Notes\": only \"Format\", \"Version\" and \"Segments\""},
        {head + "7]}", "segment 1: an object with the segment's values"},
        {head + "{\"Colour\": 7}]}", "segment 1, key \"Colour\": a known key; this one is not"},
        {head + "{\"Kind\": \"regular\"}]}",
         "segment 1, key \"SegTime\": a value for a regular segment"},
        {replaced("\"Ch1FreqStart\": 12.3", "\"Ch1FreqStart\": \"12.3\""),
         "segment 1, key \"Ch1FreqStart\": a number"},
        {replaced("\"Ch1FreqStart\": 12.3", "\"Ch1FreqStart\": 1e300"),
         "segment 1, key \"Ch1FreqStart\": a number from 0.5 to 50, not \"1e+300\""},
        {replaced("\"Ch1BriteStart\": 15", "\"Ch1BriteStart\": 14.5"),
         "segment 1, key \"Ch1BriteStart\": a whole number from 0 to 15, not \"14.5\""},
        {replaced("\"Sync\": true", "\"Sync\": 1"), "segment 1, key \"Sync\": true or false"},
        {replaced("\"Kind\": \"regular\"", "\"Kind\": 0"),
         "segment 1, key \"Kind\": a text in quotes"},
        {replaced("\"Kind\": \"supplemental\"", "\"Kind\": \"regular\""),
         "segment 2, key \"SegTime\": a value for a regular segment"},
        {std::string(9, '[') + std::string(9, ']'), "line 1, column 9: nesting at most 8 deep"},
        // Brackets inside strings are no nesting.
        {"{\"Format\": \"Lumetra session\", \"Version\": 2, \"Notes\": \"[[[[[[[[[[\"}",
         "key \"Version\": format version 1, the one this program reads"},
    };
    // The first 80 characters of the text identify a failing case.
    for (const auto& c : cases) EXPECT_EQ(Refusal(c.text), c.message) << c.text.substr(0, 80);
}

TEST(SessionJsonReaderTest, WhatAParserPassesQuietlyIsRefusedAsInCsv) {
    const std::string head = "{\"Format\": \"Lumetra session\", \"Version\": 1, \"Segments\": [";
    const std::string good = SessionJsonText(test::MixedSession());
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Where a text stands in `good` once a replacement is made, as the messages count.
    auto placeOf = [](const std::string& text, const std::string& part, std::size_t skip) {
        const std::size_t at = text.find(part) + skip;
        const std::size_t lineStart = text.rfind('\n', at) + 1;
        return "line " + std::to_string(std::count(text.begin(), text.begin() + at, '\n') + 1) +
               ", column " + std::to_string(at - lineStart + 1);
    };
    // A second "Sync" in the first segment. Its place depends on the writer's layout, so the
    // expected message gets it from placeOf rather than a fixed column.
    const std::string twiceSync = replaced("\"Sync\": true", "\"Sync\": true, \"Sync\": false");
    // A repeated key is reported at the opening quote of its second occurrence: column 2 here
    // after the leading space, column 78 for the escaped key, column 31 in the root. The duplicate
    // is named before the empty array could be.
    const std::string twiceSegments =
        "{\"Format\": \"Lumetra session\", \"Version\": 1,\n"
        " \"Segments\": [],\n \"Segments\": []}";
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"a key twice in a segment", twiceSync,
         placeOf(twiceSync, "\"Sync\": false", 0) + ": each key once in an object; \"Sync\" again"},
        {"a second Segments", twiceSegments,
         "line 3, column 2: each key once in an object; \"Segments\" again"},
        {"the same key spelt with an escape",
         head + "{\"Kind\": \"regular\", \"\\u004bind\": \"regular\"}]}",
         "line 1, column 78: each key once in an object; \"Kind\" again"},
        {"a key twice in the root", "{\"Format\": \"Lumetra session\", \"Format\": \"x\"}",
         "line 1, column 31: each key once in an object; \"Format\" again"},
        {"segments out of order", replaced("\"Segment\": 1,", "\"Segment\": 2,"),
         "segment 1, key \"Segment\": 1, the number of the segment's first record in file order, "
         "not 2 (or leave the key out to number the segments in file order)"},
        {"a gap", replaced("\"Segment\": 6,", "\"Segment\": 9,"),
         "segment 5, key \"Segment\": 6, the number of the segment's first record in file order, "
         "not 9 (or leave the key out to number the segments in file order)"},
        {"minus zero as a segment number", replaced("\"Segment\": 1,", "\"Segment\": -0,"),
         "segment 1, key \"Segment\": a whole number from 1 to 1600, not \"-0\""},
        {"minus zero as a frequency", replaced("\"Ch1FreqStart\": 12.3", "\"Ch1FreqStart\": -0"),
         "segment 1, key \"Ch1FreqStart\": a number from 0.5 to 50, not \"-0\""},
        {"zero as a frequency, for comparison",
         replaced("\"Ch1FreqStart\": 12.3", "\"Ch1FreqStart\": 0"),
         "segment 1, key \"Ch1FreqStart\": a number from 0.5 to 50, not \"0\""},
        {"control bytes in a key", head + "{\"\\u001b[2J\\u0007\\u0000\": 7}]}",
         "segment 1, key \"\\u001b[2J\\u0007\\u0000\": a known key; this one is not"},
        {"the same key in two segments", good, "(accepted)"},
        {"numbers left out", replaced("\"Segment\": 1, ", ""), "(accepted)"},
    };
    // The case name labels a failing comparison.
    for (const auto& c : cases) EXPECT_EQ(Refusal(c.text), c.message) << c.name;
    // On a whole-number key, -0 is read as 0, whereas a segment number or a frequency refuses it
    // in the table above.
    const std::vector<SegmentRecord> dark =
        ReadSessionJson(replaced("\"Ch1BriteStart\": 15", "\"Ch1BriteStart\": -0"), '.');
    EXPECT_EQ(dark[0].Ch1BriteStart, 0);
}

}  // namespace
}  // namespace lumetra

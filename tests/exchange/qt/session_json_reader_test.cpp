// Sessions out to JSON and back through Qt's parser, and every fault named by its place.
#include <gtest/gtest.h>

#include "exchange/core/exchange_error.h"
#include "exchange/core/session_json_text.h"
#include "exchange/qt/session_json_reader.h"
#include "support/mixed_session.h"

namespace lumetra {
namespace {

std::string Refusal(const std::string& json) {
    try {
        ReadSessionJson(json, '.');
    } catch (const ExchangeError& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(SessionJsonReaderTest, ASessionInTheStandardFormComesBackByteForByte) {
    for (char sep : {'.', ','}) {
        const std::vector<SegmentRecord> records = test::MixedSession(sep);
        const std::string json = SessionJsonText(records);
        const std::vector<SegmentRecord> back = ReadSessionJson(json, sep);
        EXPECT_EQ(back, records);
        EXPECT_EQ(SessionJsonText(back), json);
    }
}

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
    const std::string head = "{\"Format\": \"Lumetra session\", \"Version\": 1, \"Segments\": [";
    const std::string good = SessionJsonText(test::MixedSession());
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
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
    for (const auto& c : cases) EXPECT_EQ(Refusal(c.text), c.message) << c.text.substr(0, 80);
}

}  // namespace
}  // namespace lumetra

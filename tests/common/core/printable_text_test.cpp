// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes a terminal would act on, or that are not text, are escaped wherever text from files
// is shown; readable text, UTF-8 letters among it, stays as it is.
#include <gtest/gtest.h>

#include "common/core/printable_text.h"

namespace lumetra {
namespace {

TEST(PrintableText, ControlBytesAndBrokenUtf8AreEscapedLettersStay) {
    using namespace std::string_literals;
    const struct {
        std::string text;
        const char* printable;
        const char* quoted;
    } cases[] = {
        {"plain 15O", "plain 15O", "\"plain 15O\""},
        {"\x1b[2J\a", "\\u001b[2J\\u0007", "\"\\u001b[2J\\u0007\""},
        {"over\rwrite", "over\\u000dwrite", "\"over\\u000dwrite\""},
        {"two\nlines", "two\nlines", "\"two\\u000alines\""},
        {"cut\0here"s, "cut\\u0000here", "\"cut\\u0000here\""},
        {"del\x7f", "del\\u007f", "\"del\\u007f\""},
        {"Gr\xc3\xbc\xc3\x9f\x65", "Gr\xc3\xbc\xc3\x9f\x65", "\"Gr\xc3\xbc\xc3\x9f\x65\""},
        {"\xe2\x82\xac 5", "\xe2\x82\xac 5", "\"\xe2\x82\xac 5\""},
        {"stray \xff and \xc3", "stray \\u00ff and \\u00c3", "\"stray \\u00ff and \\u00c3\""},
        {"c1 \xc2\x9b"
         "2J",
         "c1 \\u009b2J", "\"c1 \\u009b2J\""},
        {"overlong \xc0\xaf", "overlong \\u00c0\\u00af", "\"overlong \\u00c0\\u00af\""},
        {"surrogate \xed\xa0\x80", "surrogate \\u00ed\\u00a0\\u0080",
         "\"surrogate \\u00ed\\u00a0\\u0080\""},
        {"say \"hi\" \\ bye", "say \"hi\" \\ bye", "\"say \\\"hi\\\" \\\\ bye\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrintableText(c.text), c.printable) << c.printable;
        EXPECT_EQ(QuotedText(c.text), c.quoted) << c.printable;
    }
}

TEST(PrintableText, EightBitTextEscapesEveryByteAbove127) {
    // With keepUtf8 off, each byte above 127 is escaped on its own even inside valid UTF-8, so
    // "\xc3\xbc" gives two escapes. The tab is escaped as a control byte, and only the characters
    // listed in backslashed get a backslash.
    const EscapeRules json{.keepUtf8 = false, .keepLineBreaks = false, .backslashed = "\"\\"};
    EXPECT_EQ(EscapedText("\xc3\xbc\t\"", json), "\\u00c3\\u00bc\\u0009\\\"");
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV reader against the cases of RFC 4180, and the writer's quoting read back.
#include <gtest/gtest.h>

#include "exchange/core/csv_text.h"
#include "exchange/core/exchange_error.h"

namespace lumetra {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Keeps only the fields of each row and drops their line numbers, so the cases compare content
// alone.
Rows Fields(std::string_view text) {
    Rows out;
    for (const CsvRow& row : ReadCsv(text)) out.push_back(row.fields);
    return out;
}

TEST(CsvTextTest, ReadsTheCasesOfTheStandard) {
    const struct {
        const char* text;
        Rows rows;
    } cases[] = {
        {"aaa,bbb,ccc\r\nzzz,yyy,xxx\r\n", {{"aaa", "bbb", "ccc"}, {"zzz", "yyy", "xxx"}}},
        {"aaa,bbb,ccc\r\nzzz,yyy,xxx", {{"aaa", "bbb", "ccc"}, {"zzz", "yyy", "xxx"}}},
        {"\"aaa\",\"bbb\",\"ccc\"\r\n", {{"aaa", "bbb", "ccc"}}},
        {"\"aaa\",\"b\r\nbb\",\"ccc\"\r\nzzz,yyy,xxx",
         {{"aaa", "b\r\nbb", "ccc"}, {"zzz", "yyy", "xxx"}}},
        {"\"aaa\",\"b\"\"bb\",\"ccc\"", {{"aaa", "b\"bb", "ccc"}}},
        {"a,\"x,y\",", {{"a", "x,y", ""}}},
        {"a\nb\n", {{"a"}, {"b"}}},  // a lone LF, as many programs write
        {",,\r\n", {{"", "", ""}}},
        {"\"\"\r\n", {{""}}},
        {" spaced , kept ", {{" spaced ", " kept "}}},
        {"", {}},
    };
    // The input text is printed with a failure so the case that failed is easy to find.
    for (const auto& c : cases) EXPECT_EQ(Fields(c.text), c.rows) << c.text;
}

TEST(CsvTextTest, RowsKnowTheLineTheyStartOn) {
    const std::vector<CsvRow> rows = ReadCsv("h\r\n\"two\r\nlines\"\r\nlast\r\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].line, 2);
    EXPECT_EQ(rows[2].line, 4);
}

TEST(CsvTextTest, RefusesBrokenQuotesAndHostileSizesWithTheirPlace) {
    const struct {
        std::string text;
        CsvLimits limits;
        const char* message;
    } cases[] = {
        {"a,\"open\r\nb", {}, "line 1, column 2: a quoted field without its closing quote"},
        {"a\r\nb,\"x\"y",
         {},
         "line 2, column 2: a comma or the end of the line after the closing quote"},
        {"a,b\"c", {}, "line 1, column 2: a quote inside a field that does not start with one"},
        {"a\nb\nc\n", {2, 10, 10}, "line 3: more than 2 rows"},
        {"a,b,c", {10, 2, 10}, "line 1, column 3: more than 2 fields"},
        {"abcdef", {10, 10, 5}, "line 1, column 1: a field longer than 5 characters"},
        {std::string(1 << 20, ','), {}, "line 1, column 201: more than 200 fields"},
    };
    for (const auto& c : cases) {
        try {
            ReadCsv(c.text, c.limits);
            // This line is reached only if ReadCsv returned instead of throwing.
            ADD_FAILURE() << "accepted " << c.text.substr(0, 40);
        } catch (const ExchangeError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(CsvTextTest, TheWriterQuotesWhatNeedsItAndReadsBackTheSame) {
    const std::vector<std::string> fields{"plain", "a,b",  "say \"hi\"", "two\r\nlines",
                                          "",      " pad", "LFO #1"};
    const std::string line = CsvLine(fields);
    // Only fields holding a comma, a quote, a line break or a leading space are quoted, with inner
    // quotes doubled. The empty field and "LFO #1" stay bare, and the line ends in CRLF.
    EXPECT_EQ(line, "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",,\" pad\",LFO #1\r\n");
    // Reading the written line back gives exactly the original fields.
    EXPECT_EQ(Fields(line), Rows{fields});
}

}  // namespace
}  // namespace lumetra

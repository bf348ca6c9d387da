// SPDX-License-Identifier: GPL-3.0-or-later
// Sessions out to CSV and back: every record comes back, and every fault of the text is
// named by its line and column.
#include <gtest/gtest.h>

#include "exchange/core/csv_text.h"
#include "exchange/core/exchange_error.h"
#include "exchange/core/session_csv.h"
#include "session/core/biofeedback_block.h"
#include "session/core/segment_coding.h"
#include "session/core/supplemental_block.h"
#include "support/mixed_session.h"

namespace lumetra {
namespace {

using test::Biofeedback;
using test::MixedSession;
using test::Supplemental;

// The records' bytes, one line each, so a difference shows where it is.
std::string Hex(const std::vector<SegmentRecord>& records) {
    std::string out;
    for (const SegmentRecord& r : records) {
        for (std::uint8_t byte : EncodeRecord(r))
            out += "0123456789ABCDEF"[byte >> 4], out += "0123456789ABCDEF"[byte & 15];
        out += '\n';
    }
    return out;
}

TEST(SessionCsvTest, ASessionInTheStandardFormComesBackByteForByte) {
    // The session is built with each decimal separator in turn. Its export is read back with that
    // same separator.
    for (char sep : {'.', ','}) {
        const std::vector<SegmentRecord> records = MixedSession(sep);
        const std::string csv = SessionCsv(records);
        const std::vector<SegmentRecord> back = ReadSessionCsv(csv, sep);
        EXPECT_EQ(Hex(back), Hex(records));
        // Writing the records read back gives the same CSV text again.
        EXPECT_EQ(SessionCsv(back), csv);
    }
}

TEST(SessionCsvTest, TimesComeBackInTheStandardFormWithThisComputersSeparator) {
    std::vector<SegmentRecord> records{DefaultSegment(',')};
    records[0].setSegTime("1:05,3");  // left-aligned, another computer's separator
    RecodeSession(records);
    // The text goes out with one separator and is read back with '.'. The time returns
    // right-aligned with a dot, and the device code is unchanged.
    const std::vector<SegmentRecord> back = ReadSessionCsv(SessionCsv(records), '.');
    EXPECT_EQ(back[0].segTimeText(), " 1:05.3");
    EXPECT_EQ(back[0].deviceCode(), records[0].deviceCode());
}

TEST(SessionCsvTest, AByteOrderMarkFromASpreadsheetIsSkipped) {
    const std::vector<SegmentRecord> records = MixedSession();
    // The three bytes before the text must not turn up in the first header cell.
    EXPECT_EQ(ReadSessionCsv("\xEF\xBB\xBF" + SessionCsv(records), '.'), records);
}

TEST(SessionCsvTest, TheRowsSayWhatTheEditorsShow) {
    const std::string csv = SessionCsv(MixedSession());
    const std::vector<CsvRow> rows = ReadCsv(csv);
    // The session's records are R S R B B R R. The biofeedback pair's two records share one row.
    ASSERT_EQ(rows.size(), 7u);  // the header and six segments: the pair is one row
    const std::vector<std::string>& header = rows[0].fields;
    // Finds a cell by its header name. It returns "(no column)" when the header lacks the name,
    // which lets the last check prove a column is absent.
    auto cell = [&](std::size_t row, const std::string& column) {
        for (std::size_t i = 0; i < header.size(); ++i)
            if (header[i] == column) return rows[row].fields[i];
        return std::string("(no column)");
    };
    // This first header cell names the format and version, and also heads the column of segment
    // numbers.
    EXPECT_EQ(header[0], "Lumetra session 1");
    EXPECT_EQ(cell(1, "SegTime"), "12:03.5");
    EXPECT_EQ(cell(1, "Ch1FreqStart"), "12.3");
    EXPECT_EQ(cell(1, "SoundTable"), "3");
    EXPECT_EQ(cell(1, "BinBeat"), "true");
    EXPECT_EQ(cell(1, "LightSoftOn"), "true");
    EXPECT_EQ(cell(2, "Kind"), "supplemental");
    EXPECT_EQ(cell(2, "Supplemental LFO #1"), "7.83");
    EXPECT_EQ(cell(2, "Supplemental Pitch"), "273.2");
    EXPECT_EQ(cell(2, "Supplemental BB2 / BB1"), "0.75");
    EXPECT_EQ(cell(2, "Supplemental LFO #2 Active"), "false");
    // A supplemental row leaves the regular columns empty.
    EXPECT_EQ(cell(2, "Ch1FreqStart"), "");
    EXPECT_EQ(cell(4, "Kind"), "biofeedback");
    EXPECT_EQ(cell(4, "Biofeedback LFO #1 Start"), "12.5");
    EXPECT_EQ(cell(4, "Biofeedback Pitch Start"), "155");
    EXPECT_EQ(cell(4, "Biofeedback X-Fade Snd Table Sensor"), "EDR 2");
    EXPECT_EQ(cell(4, "Biofeedback EDR 1 Sensitivity"), "26");
    EXPECT_EQ(cell(4, "Biofeedback SoundTable"), "3");
    // The numbers sit under the first header cell; no column is named "Segment", even though the
    // error messages call it that.
    EXPECT_EQ(cell(5, "Segment"), "(no column)");
    EXPECT_EQ(rows[5].fields[0], "6");  // numbered as records: the pair took 4 and 5
}

// The exported text with one cell of a data row replaced.
std::string WithCell(const std::string& csv, std::size_t row, const std::string& column,
                     const std::string& value) {
    // Every row is written back through CsvLine, so untouched rows are also re-quoted by the
    // writer. Row 0 is the header, so row 1 is the first segment.
    std::vector<CsvRow> rows = ReadCsv(csv);
    std::string out;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t i = 0; i < rows[0].fields.size(); ++i)
            if (r == row && rows[0].fields[i] == column) rows[r].fields[i] = value;
        out += CsvLine(rows[r].fields);
    }
    return out;
}

// Gives the message of a refused read, or "(accepted)". Exceptions of any other type pass through.
std::string Refusal(const std::string& csv) {
    try {
        ReadSessionCsv(csv, '.');
    } catch (const ExchangeError& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(SessionCsvTest, EveryFaultIsNamedByItsLineAndColumn) {
    const std::string good = SessionCsv(MixedSession());
    // The header runs through its first CRLF. The body is everything after it.
    const std::string header = good.substr(0, good.find("\r\n") + 2);
    const std::string body = good.substr(header.size());
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"Name,Kind\r\n",
         "line 1, column 1: \"Lumetra session 1\" (a Lumetra session in CSV), not \"Name\""},
        {"Lumetra session 2,Kind\r\n",
         "line 1, column 1: format version 2: this program reads version 1"},
        {"", "line 1: \"Lumetra session 1\" and the column names"},
        {"Lumetra session 1,Kind,Colour\r\n", "line 1, column 3: a column name, not \"Colour\""},
        {"Lumetra session 1,Kind,Kind\r\n", "line 1, column 3: each column once; \"Kind\" again"},
        {"Lumetra session 1,Kind\r\n", "line 1: the column \"Ch1FreqStart\", which is missing"},
        {header, "no segments: a session holds at least one"},
        {header + "1,regular\r\n", "line 2: 77 fields, as many as the header has, not 2"},
        {WithCell(good, 1, "Ch1FreqStart", "fast"),
         "line 2, column \"Ch1FreqStart\": a number from 0.5 to 50, not \"fast\""},
        {WithCell(good, 1, "Ch1FreqStart", "50.5"),
         "line 2, column \"Ch1FreqStart\": a number from 0.5 to 50, not \"50.5\""},
        {WithCell(good, 1, "Ch1FreqStart", "nan"),
         "line 2, column \"Ch1FreqStart\": a number from 0.5 to 50, not \"nan\""},
        {WithCell(good, 3, "PitchFinish", "12.5"),
         "line 4, column \"PitchFinish\": a whole number from 40 to 600, not \"12.5\""},
        {WithCell(good, 1, "Ch1BriteStart", "16"),
         "line 2, column \"Ch1BriteStart\": a whole number from 0 to 15, not \"16\""},
        {WithCell(good, 1, "SegTime", "0:75.0"),
         "line 2, column \"SegTime\": a time from 0:00.5 to 20:00.0 as minutes:seconds.tenths, not "
         "\"0:75.0\""},
        {WithCell(good, 1, "SegTime", "20:00.5"),
         "line 2, column \"SegTime\": a time from 0:00.5 to 20:00.0 as minutes:seconds.tenths, not "
         "\"20:00.5\""},
        {WithCell(good, 1, "SegTime", ""),
         "line 2, column \"SegTime\": a value for a regular segment"},
        {WithCell(good, 1, "Sync", "yes"), "line 2, column \"Sync\": true or false, not \"yes\""},
        {WithCell(good, 1, "SoundTable", "5"),
         "line 2, column \"SoundTable\": a whole number from 1 to 4, not \"5\""},
        {WithCell(good, 1, "Kind", "special"),
         "line 2, column \"Kind\": one of regular, supplemental, biofeedback, not \"special\""},
        {WithCell(good, 2, "Ch1FreqStart", "8"),
         "line 3, column \"Ch1FreqStart\": no value: it does not apply to a supplemental segment"},
        {WithCell(good, 2, "Supplemental LFO #1", "7.835"),
         "line 3, column \"Supplemental LFO #1\": a number from 0.2 to 51.1 in steps of 0.01, not "
         "\"7.835\""},
        {WithCell(good, 2, "Supplemental BB2 / BB1", "3"),
         "line 3, column \"Supplemental BB2 / BB1\": one of 2, 1.5, 1.33, 0.75, 0.67, 0.5, not "
         "\"3\""},
        {WithCell(good, 4, "Biofeedback Pitch Start", "601"),
         "line 5, column \"Biofeedback Pitch Start\": a number from 40 to 600, not \"601\""},
        {WithCell(good, 4, "Biofeedback LFO #2 Sensor", "EEG"),
         "line 5, column \"Biofeedback LFO #2 Sensor\": one of none, EDR 1, EDR 2, Temp 1, Temp 2, "
         "HB 1, HB 2, not \"EEG\""},
        {WithCell(good, 4, "Biofeedback HB 2 Sensitivity", "14"),
         "line 5, column \"Biofeedback HB 2 Sensitivity\": a whole number from 15 to 1000, not "
         "\"14\""},
        // The rows of R and S alone: the session would end on a special segment.
        {header + body.substr(0, body.find("\r\n", body.find("\r\n") + 2) + 2),
         "line 3: the last segment must be a regular segment, not a biofeedback or supplemental "
         "command segment"},
    };
    // Each text is read with '.' as the separator, and its message must match exactly.
    for (const auto& c : cases) EXPECT_EQ(Refusal(c.text), c.message);
}

TEST(SessionCsvTest, SegmentNumbersFollowTheFileOrderOrAreLeftEmpty) {
    // R S R B R R: the rows are segments 1, 2, 3, 4 (two records), 6 and 7.
    const std::string good = SessionCsv(MixedSession());
    const std::string kNumbers = "Lumetra session 1";  // the column of the numbers
    std::string unnumbered = good;
    // Blanks the number on every data row, 1 to 6.
    for (std::size_t row = 1; row <= 6; ++row) unnumbered = WithCell(unnumbered, row, kNumbers, "");
    const std::size_t firstRow = good.find("\r\n") + 2;
    const std::string withoutFirstRow =
        good.substr(0, firstRow) + good.substr(good.find("\r\n", firstRow) + 2);
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"as exported", good, "(accepted)"},
        {"all left empty", unnumbered, "(accepted)"},
        {"one left empty", WithCell(good, 3, kNumbers, ""), "(accepted)"},
        {"two rows swapped", WithCell(WithCell(good, 1, kNumbers, "2"), 2, kNumbers, "1"),
         "line 2, column \"Segment\": 1, the number of the segment's first record in file order, "
         "not 2 (or leave the cell empty to number the segments in file order)"},
        {"a row taken out", withoutFirstRow,
         "line 2, column \"Segment\": 1, the number of the segment's first record in file order, "
         "not 2 (or leave the cell empty to number the segments in file order)"},
        {"the pair counted as one record", WithCell(good, 5, kNumbers, "5"),
         "line 6, column \"Segment\": 6, the number of the segment's first record in file order, "
         "not 5 (or leave the cell empty to number the segments in file order)"},
        {"no number", WithCell(good, 2, kNumbers, "two"),
         "line 3, column \"Segment\": a whole number from 1 to 1600, not \"two\""},
    };
    for (const auto& c : cases) EXPECT_EQ(Refusal(c.text), c.message) << c.name;
    // Segments numbered in file order from blank cells give back the same session.
    EXPECT_EQ(ReadSessionCsv(unnumbered, '.'), MixedSession());
}

TEST(SessionCsvTest, MinusZeroIsZeroAndControlBytesAreQuotedEscaped) {
    const std::string good = SessionCsv(MixedSession());
    // For a whole-number column, "-0" is read as 0.
    std::vector<SegmentRecord> dark = ReadSessionCsv(WithCell(good, 1, "Ch1BriteStart", "-0"), '.');
    EXPECT_EQ(dark[0].Ch1BriteStart, 0);
    // The same text in Ch1FreqStart is below 0.5, so it is refused.
    EXPECT_EQ(Refusal(WithCell(good, 1, "Ch1FreqStart", "-0")),
              "line 2, column \"Ch1FreqStart\": a number from 0.5 to 50, not \"-0\"");
    using namespace std::string_literals;
    EXPECT_EQ(Refusal(WithCell(good, 1, "Sync", "\x1b[2J\a\r\0end"s)),
              "line 2, column \"Sync\": true or false, not \"\\u001b[2J\\u0007\\u000d\\u0000end\"");
}

TEST(SessionCsvTest, SpecialSegmentsThatMeetAreRefusedWithTheRuleThatFailed) {
    // Builds records from kind letters. A "B" adds both records of a biofeedback pair.
    auto rows = [](std::vector<std::string> kinds) {
        std::vector<SegmentRecord> records;
        for (const std::string& k : kinds) {
            if (k == "R") records.push_back(DefaultSegment('.'));
            if (k == "S") records.push_back(SupplementalRecord(Supplemental(), 0));
            if (k == "B") {
                auto [first, second] = BiofeedbackRecords(Biofeedback(), 0);
                records.push_back(first);
                records.push_back(second);
            }
        }
        return records;
    };
    const struct {
        std::vector<std::string> kinds;
        const char* message;
    } cases[] = {
        {{"S", "S", "R"},
         "line 2: Insertion error (3)! Insertion not allowed! There must be one regular segment "
         "placed between two Supplementary Command segments in the session table."},
        {{"R", "B", "B", "R"},
         "line 3: Insertion error (2)! Insertion not allowed! There must be one regular segment "
         "placed between two Biofeedback control segments in the session table."},
        {{"B", "S", "B", "R"},
         "line 2: Insertion error (2)! Insertion not allowed! There must be one regular segment "
         "placed between two Biofeedback control segments in the session table."},
        {{"S", "B", "S", "R"},
         "line 2: Insertion error (3)! Insertion not allowed! There must be one regular segment "
         "placed between two Supplementary Command segments in the session table."},
        {{"S", "B", "R", "S", "R"}, "(accepted)"},
    };
    for (const auto& c : cases) {
        // Written without the placement check, as a hand-made file would be.
        std::vector<SegmentRecord> records = rows(c.kinds);
        RecodeSession(records);
        EXPECT_EQ(Refusal(SessionCsv(records)), c.message);
    }
}

TEST(SessionCsvTest, MoreSegmentsThanASessionHoldsAreRefused) {
    // One more record than a session holds is added below, so this many must still be read back in
    // full.
    std::vector<SegmentRecord> records(kMaxSegments, DefaultSegment('.'));
    RecodeSession(records);
    std::string csv = SessionCsv(records);
    EXPECT_EQ(ReadSessionCsv(csv, '.').size(), static_cast<std::size_t>(kMaxSegments));
    // Searching from before the final CRLF finds the one in front of it. `last` is then the last
    // data row with its CRLF.
    const std::string last = csv.substr(csv.rfind("\r\n", csv.size() - 3) + 2);
    EXPECT_EQ(Refusal(csv + last),
              "line 1602: more than 1600 records: a session holds at most 1600");
}

}  // namespace
}  // namespace lumetra

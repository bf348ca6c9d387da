// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>

#include "print/core/print_layout.h"

namespace lumetra {
namespace {

// Every column 10 wide and lines 10 high: rows 11 apart, and on a page 100 high a row may
// start at most at 89.
PrintMetrics Metrics() {
    PrintMetrics m;
    m.columnWidths.fill(10);
    m.lineHeight = 10;
    return m;
}
constexpr double kPageHeight = 100;

// Texts 10 wide per character, a blank included.
PrintMetrics MeasuringMetrics() {
    PrintMetrics m = Metrics();
    // Metrics() leaves textWidth unset, so tests where text must push later text or run across
    // columns use this one, where "Name:" measures 50.
    m.textWidth = [](const std::string& text) { return 10.0 * static_cast<double>(text.size()); };
    return m;
}

// Field 0 stays empty and places nothing, so Lines shows the row as its number alone, e.g. "3".
PrintRow Row(const std::string& number) { return {"", number}; }

PrintBlock Regular(int first, int count) {
    // Three one-line header rows let the page tests see the header repeated on a new page; false
    // marks a regular run.
    PrintBlock block{{{"", "H1"}, {"", "H2"}, {"", "H3"}}, {}, false};
    for (int n = first; n < first + count; ++n) block.rows.push_back(Row(std::to_string(n)));
    return block;
}

PrintBlock Special(int rows) {
    // No header and marked unbroken, like a supplemental or biofeedback block; each row reads
    // "Data S0", "Data S1" and so on in Lines.
    PrintBlock block{{}, {}, true};
    for (int i = 0; i < rows; ++i) block.rows.push_back({"Data", "", "", "S" + std::to_string(i)});
    return block;
}

PrintDocument Document(std::vector<PrintBlock> blocks) {
    return {PrintTitleRow("Relax.LM2", "00:01:00"), std::move(blocks)};
}

// The texts of a page's lines, top to bottom, one line per row position.
std::vector<std::string> Lines(const PrintPage& page) {
    // Groups fields by exact y in order of first appearance and joins their texts with a blank:
    // "Name:" and "Relax.LM2" at y 0 become "Name: Relax.LM2".
    std::vector<std::pair<double, std::string>> byTop;
    for (const PlacedField& f : page.fields) {
        auto it = std::find_if(byTop.begin(), byTop.end(), [&](const auto& l) { return l.first == f.y; });
        if (it == byTop.end()) byTop.push_back({f.y, f.text});
        else it->second += " " + f.text;
    }
    std::vector<std::string> lines;
    for (const auto& line : byTop) lines.push_back(line.second);
    return lines;
}

std::vector<double> Tops(const PrintPage& page) {
    // Collapses only neighbouring equal tops, so it relies on fields coming row by row; a row that
    // came back later would show twice.
    std::vector<double> tops;
    for (const PlacedField& f : page.fields)
        if (tops.empty() || tops.back() != f.y) tops.push_back(f.y);
    return tops;
}

TEST(PrintColumnLefts, AddUpTheSampleWidths) {
    PrintMetrics m;
    for (int i = 0; i < kPrintColumnCount; ++i) m.columnWidths[i] = i + 1;
    // With widths 1, 2, 3 and on, each left edge sums the widths before it: lefts[3] is 1 + 2 + 3
    // = 6, and lefts[29], the sum 1 to 29 = 435, is the table width.
    const auto lefts = PrintColumnLefts(m);
    ASSERT_EQ(lefts.size(), 30u);
    EXPECT_EQ(lefts[0], 0);
    EXPECT_EQ(lefts[3], 1 + 2 + 3);
    EXPECT_EQ(lefts[29], PrintTableWidth(m));
    EXPECT_EQ(PrintTableWidth(m), 29 * 30 / 2);
}

TEST(PrintColumnSample, GivesTheColumnsSampleTexts) {
    const struct {
        int column;
        const char* sample;
    } cases[] = {{1, "Xl"}, {2, "888."}, {3, "88:88.8l"}, {4, "88.88."}, {7, "888."}, {9, "88.88."},
                 {11, "888."}, {12, "LFO"}, {18, "LFO"}, {19, "888l"}, {20, "888l"}, {21, "LFO"}, {29, "LFO"}};
    for (const auto& c : cases) EXPECT_STREQ(PrintColumnSample(c.column), c.sample) << c.column;
    // Columns are numbered from 1, and 30 is past the last sample, so it throws.
    EXPECT_THROW(PrintColumnSample(30), std::out_of_range);
}

TEST(LayOutPrintPages, FieldsStartAtTheirColumnAndRowsATenthOfALineApart) {
    const auto pages = LayOutPrintPages(Document({Regular(1, 2)}), Metrics(), kPageHeight);
    ASSERT_EQ(pages.size(), 1u);
    // The title is at 0, the header rows at 11, 22 and 33, and the segments at 44 and 55: each
    // step is the line height 10 plus a tenth of it.
    EXPECT_EQ(Tops(pages[0]), (std::vector<double>{0, 11, 22, 33, 44, 55}));
    const PlacedField& number = pages[0].fields.back();
    EXPECT_EQ(number.text, "2");
    EXPECT_EQ(number.x, 10);  // column 2
}

TEST(LayOutPrintPages, ALongNameRunsAcrossTheEmptyColumnsAndPushesOnlyWhenItMeetsText) {
    const PrintMetrics m = MeasuringMetrics();
    const auto lefts = PrintColumnLefts(m);
    // 10 + 50 + 10 is where "Name:", 50 wide, ends, plus a blank; column 4's left is only 30, so
    // nameX is 70.
    const double nameX = std::max(lefts[3], 10.0 + 50 + 10);  // column 4, or after "Name:"
    // The name has 18 characters and is 180 wide, so from 70 it ends at 250, past column 19's left
    // of 180.
    const std::string longName(static_cast<std::size_t>(lefts[18] / 10), 'x');
    const struct {
        std::string name;
        double sessionTimeX;
    } cases[] = {
        {"Relax.LM2", lefts[18]},                          // column 19
        {longName, nameX + m.textWidth(longName) + 10},  // just after the name
    };
    // Relax.LM2 ends at 70 + 90 = 160 and leaves a blank before 180, so Session Time keeps column
    // 19, while the long name pushes it to 260; the time then lands 130 after it, at 310 and 390,
    // both past column 24's 230.
    for (const auto& c : cases) {
        PrintDocument doc = Document({});
        doc.title = PrintTitleRow(c.name, "00:01:00");
        const auto pages = LayOutPrintPages(doc, m, kPageHeight);
        ASSERT_EQ(pages.size(), 1u);
        const auto& fields = pages[0].fields;
        ASSERT_EQ(fields.size(), 4u);  // Name:, the name, Session Time, the time
        EXPECT_EQ(fields[1].x, nameX);
        EXPECT_EQ(fields[2].text, "Session Time");
        EXPECT_EQ(fields[2].x, c.sessionTimeX) << c.name;
        // column 24, or after "Session Time"
        EXPECT_EQ(fields[3].x, std::max(lefts[23], c.sessionTimeX + 130)) << c.name;
    }
}

TEST(LayOutPrintPages, ANewPageRepeatsTheTitleAndTheHeaderOfTheRowsItContinues) {
    // Title, three header rows and five segments reach 88; the sixth would start at 99.
    const auto pages = LayOutPrintPages(Document({Regular(1, 8)}), Metrics(), kPageHeight);
    ASSERT_EQ(pages.size(), 2u);
    const std::string title = "Name: Relax.LM2 Session Time 00:01:00";
    EXPECT_EQ(Lines(pages[0]), (std::vector<std::string>{title, "H1", "H2", "H3", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(Lines(pages[1]), (std::vector<std::string>{title, "H1", "H2", "H3", "6", "7", "8"}));
    EXPECT_EQ(Tops(pages[1]).front(), 0);
}

TEST(LayOutPrintPages, SeparatorsDivideTheColumnGroupsBesideRegularRows) {
    const auto pages = LayOutPrintPages(Document({Regular(1, 8)}), Metrics(), kPageHeight);
    // The separators stand at the left edges of columns 12, 19 and 21, from the first header row
    // at 11 down to the last segment's top of 88 plus the line height of 10.
    const std::vector<SeparatorLine> firstPage{{110, 11, 98}, {180, 11, 98}, {200, 11, 98}};
    EXPECT_EQ(pages[0].separators, firstPage);
    // Page two ends with segment 8 at 66, so its separators stop at 76.
    const std::vector<SeparatorLine> secondPage{{110, 11, 76}, {180, 11, 76}, {200, 11, 76}};
    EXPECT_EQ(pages[1].separators, secondPage);
    const auto special = LayOutPrintPages(Document({Special(3)}), Metrics(), kPageHeight);
    EXPECT_TRUE(special[0].separators.empty());
}

TEST(LayOutPrintPages, KeepsSpecialBlocksAndHeadersWithTheirRows) {
    const struct {
        const char* name;
        std::vector<PrintBlock> blocks;
        std::vector<std::string> secondPageStart;
    } cases[] = {
        // Four segments end at 77; three special rows from 88 would pass 89.
        {"special block", {Regular(1, 4), Special(3)}, {"Data S0", "Data S1", "Data S2"}},
        // A special block ends at 66; a header from 77 would leave no room for a segment.
        {"header", {Special(6), Regular(1, 1)}, {"H1", "H2", "H3", "1"}},
    };
    for (const auto& c : cases) {
        const auto pages = LayOutPrintPages(Document(c.blocks), Metrics(), kPageHeight);
        ASSERT_EQ(pages.size(), 2u) << c.name;
        auto lines = Lines(pages[1]);
        lines.erase(lines.begin());  // the title
        EXPECT_EQ(lines, c.secondPageStart) << c.name;
    }
}

TEST(SpecialBlockColumnLefts, WidenColumnsUntilNoTextRunsIntoTheNext) {
    const PrintMetrics m = MeasuringMetrics();
    const PrintBlock block{{}, {{"", " ", "Sensor", "1"}, {"", "", "Channel #1 Frequency", "", "", "", "X"}}, true};
    const auto lefts = SpecialBlockColumnLefts(block, m);
    ASSERT_EQ(lefts.size(), 30u);
    EXPECT_EQ(lefts[2], 20);              // the blank needs no room
    EXPECT_EQ(lefts[3], 20 + 60 + 10);    // "Sensor" and a blank
    EXPECT_EQ(lefts[4], lefts[3] + 10);   // the last text of its row may run on
    EXPECT_EQ(lefts[6], 20 + 200 + 10);   // the caption spans the empty columns 4 to 6
    EXPECT_EQ(lefts[7], lefts[6] + 10);
    // Regular segments keep the sample columns; a text too long for its room pushes the next.
    PrintRow row{"", "1600", "1:05.5"};
    row.resize(20);
    row.push_back("12");
    const auto pages = LayOutPrintPages(Document({{{}, {row}, false}}), m, kPageHeight);
    const auto& fields = pages[0].fields;
    // Four fields come from the title and three from the row; the empty fields place nothing.
    ASSERT_EQ(fields.size(), 7u);
    // "1600" is 40 wide in the 10-wide column 2, so "1:05.5" moves from 20 to 60; it ends at 120,
    // well short of column 21's 200, which keeps its place.
    EXPECT_EQ(fields[4].x, 10);
    EXPECT_EQ(fields[5].x, 10 + 40 + 10);
    EXPECT_EQ(fields[6].x, PrintColumnLefts(m)[20]);  // column 21 lies beyond the pushed time
}

TEST(LayOutPrintPages, APageTooSmallForOneRowStillPrintsEveryRow) {
    // At height 5 no row fits, yet each page still takes one segment, so three segments give three
    // pages and none is lost.
    const auto pages = LayOutPrintPages(Document({Regular(1, 3)}), Metrics(), 5);
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(Lines(pages[i]).back(), std::to_string(i + 1));
}

// Wide capitals and narrow lower-case letters, as a proportional font has them.
PrintMetrics ProportionalMetrics(double scale) {
    PrintMetrics m;
    const auto width = [scale](const std::string& text) {
        double w = 0;
        // Capitals count 9, blanks 3 and others 6, times scale, so "LFO" is 27 and "888." is 24 at
        // scale 1; the cast keeps isupper defined for negative char values.
        for (char c : text) w += scale * (std::isupper(static_cast<unsigned char>(c)) ? 9 : c == ' ' ? 3 : 6);
        return w;
    };
    for (int column = 1; column <= kPrintColumnCount; ++column) m.columnWidths[column - 1] = width(PrintColumnSample(column));
    m.lineHeight = 12 * scale;
    m.textWidth = width;
    return m;
}

TEST(LayOutPrintPages, NoRuleCrossesATextAndNoTextRunsIntoTheNext) {
    // The widest values each column holds.
    const PrintRow row{"", "1600", "88:88.8", "51.1", "51.1", "15", "15", "51.1", "51.1", "15", "15",
                       "y", "y", "y", "y", "y", "y", "y", "630", "630", "  4", "y", "y", "y", "y", "y", "y", "y", "y"};
    // Three scales make a spacing that holds at only one font size fail; a page 1000 times scale
    // high keeps both rows on one page.
    for (double scale : {0.5, 1.0, 2.5}) {
        const PrintMetrics m = ProportionalMetrics(scale);
        const double blank = m.textWidth(" ");
        const auto pages = LayOutPrintPages(Document({{RegularPrintHeader(), {row, row}, false}}), m, 1000 * scale);
        ASSERT_EQ(pages.size(), 1u);
        const PrintPage& page = pages[0];
        ASSERT_EQ(page.separators.size(), 3u);
        for (std::size_t i = 0; i < page.fields.size(); ++i) {
            const PlacedField& f = page.fields[i];
            const double end = f.x + m.textWidth(f.text);
            for (const SeparatorLine& rule : page.separators)
                if (f.y < rule.bottom && f.y + m.lineHeight > rule.top)
                    EXPECT_TRUE(rule.x >= end + blank / 2 || rule.x <= f.x - blank / 2)
                        << "rule at " << rule.x << " crosses \"" << f.text << "\" at scale " << scale;
            // Neighbours in the list on one y are taken as neighbours in the row, and each must
            // start at least a blank after the previous text ends.
            if (i + 1 < page.fields.size() && page.fields[i + 1].y == f.y)
                EXPECT_LE(end + blank, page.fields[i + 1].x) << f.text << " runs into " << page.fields[i + 1].text;
        }
    }
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

#include "print/core/print_rows.h"
#include "session/core/record_file.h"
#include "support/temp_folder.h"
#include "tool_commands.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

// Runs the tool in this process and returns its exit code; the error text is stored only when err
// is given.
int Tool(const std::vector<std::string>& args, std::string* err = nullptr) {
    std::ostringstream out, errors;
    const int code = RunTool(args, out, errors);
    if (err) *err = errors.str();
    return code;
}

// The PDF's text as pdftotext lays it out; pages end with a form feed.
std::string PdfText(const fs::path& pdf) {
    // pdftotext writes to its output stream ("-") and its own errors are dropped; if popen fails,
    // the text stays empty and the later size checks fail.
    const std::string command = "pdftotext -layout '" + pdf.string() + "' - 2>/dev/null";
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

// A separator at the very end adds no empty last part, and an empty text gives no parts.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}

// Words split on whitespace, so how pdftotext spaces the columns does not matter.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// What a row shows once the page is read back: its texts without the blanks.
std::vector<std::string> Words(const PrintRow& row) {
    // Flattens all fields into one list of words, the form a line takes when read back from the
    // PDF.
    std::vector<std::string> words;
    for (const std::string& field : row)
        for (const std::string& word : Words(field)) words.push_back(word);
    return words;
}

// Every value follows from n, so rows differ and their order can be checked. For n = 5:
// Ch1FreqStart 1.5, Ch2FreqFinish 38.75, Ch1BriteStart 5, PitchStart 105, OptFlagsA 185, OptFlagsB
// 455 cast to 199, and SegTime " 5:05.5". The casts wrap larger products into a byte.
SegmentRecord Regular(int n) {
    SegmentRecord r = DefaultSegment('.');
    r.SegNum = static_cast<std::int16_t>(n);
    r.Ch1FreqStart = 1 + n / 10.0f;
    r.Ch2FreqFinish = 40 - n / 4.0f;
    r.Ch1BriteStart = static_cast<std::uint8_t>(n % 16);
    r.PitchStart = static_cast<std::int16_t>(100 + n);
    r.OptFlagsA = static_cast<std::uint8_t>(n * 37);
    r.OptFlagsB = static_cast<std::uint8_t>(n * 91);
    r.setSegTime(" " + std::to_string(n % 60) + ":05.5");
    return r;
}

class ToolPrintTest : public ::testing::Test {
protected:
    fs::path file(const std::string& name) const { return folder_ / name; }
    fs::path session(const std::string& name, const std::vector<SegmentRecord>& records) const {
        // Writes the records as a session in the temporary folder and returns its path.
        WriteSession(file(name), records);
        return file(name);
    }

private:
    testing::TempFolder folder_;
};

TEST_F(ToolPrintTest, ThePdfShowsTitleHeadersAndEverySegmentInOrder) {
    SupplementalSettings supplemental;
    supplemental.active = {true, false, true, false, true, true};
    supplemental[SupplementalParameter::Lfo1] = 1000;
    supplemental[SupplementalParameter::Volume] = 200;
    BiofeedbackSettings biofeedback;
    biofeedback[BiofeedbackFunction::Lfo1] = {1, 125, 50};
    biofeedback[BiofeedbackFunction::Pitch] = {3, 100, 500};
    biofeedback.sensitivity(SensitivityRow::Temp1) = 12;
    const auto [bf1, bf2] = BiofeedbackRecords(biofeedback, 3);
    // A regular segment, a supplemental one, the two biofeedback records and another regular
    // segment, so the page must switch between block kinds and back.
    const std::vector<SegmentRecord> records{Regular(1), SupplementalRecord(supplemental, 2), bf1, bf2, Regular(5)};
    const fs::path input = session("Mixed.LM2", records);
    std::string err;
    ASSERT_EQ(Tool({"print", "-o", file("mixed.pdf").string(), input.string()}, &err), 0) << err;

    // Every line of the page, in order: title, the blocks' headers and rows.
    std::vector<std::vector<std::string>> expected{
        Words(PrintTitleRow("Mixed.LM2", "00:00:00")),  // time checked on its own below
    };
    const auto add = [&](const std::vector<PrintRow>& rows) {
        for (const PrintRow& row : rows) expected.push_back(Words(row));
    };
    add(RegularPrintHeader());
    add({RegularPrintRow(records[0], '.')});
    add(SupplementalPrintBlock(*LoadSupplemental(records[1]), '.'));
    add(BiofeedbackPrintBlock(*LoadBiofeedback(bf1, bf2), '.'));
    // After the other blocks, the regular header is expected again before the last regular row.
    add(RegularPrintHeader());
    add({RegularPrintRow(records[4], '.')});

    std::vector<std::vector<std::string>> shown;
    // Lines with no words are dropped, including blank lines and form feeds, which count as
    // whitespace.
    for (const std::string& line : Split(PdfText(file("mixed.pdf")), '\n'))
        if (!Words(line).empty()) shown.push_back(Words(line));
    ASSERT_EQ(shown.size(), expected.size()) << PdfText(file("mixed.pdf"));
    // The title line holds five words, the fifth an hh:mm:ss time of 8 characters; it is replaced
    // by the placeholder so the rest of the line can be compared exactly.
    ASSERT_EQ(shown[0].size(), 5u);
    EXPECT_EQ(shown[0][4].size(), 8u);  // hh:mm:ss
    shown[0][4] = "00:00:00";
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(shown[i], expected[i]) << "line " << i;
}

TEST_F(ToolPrintTest, ALongSessionContinuesOnNewPagesUnderTheTitleAndHeaders) {
    std::vector<SegmentRecord> records;
    for (int n = 1; n <= 120; ++n) records.push_back(Regular(n));
    const fs::path input = session("Long.LM2", records);
    // Without -o the PDF is written beside the session as Long.pdf.
    ASSERT_EQ(Tool({"print", input.string()}), 0);  // beside the session by default

    const std::vector<std::string> header = Words(RegularPrintHeader()[2]);
    // Pages are split at form feeds, and trailing parts without words are dropped, since pdftotext
    // ends every page with one.
    std::vector<std::string> pages = Split(PdfText(file("Long.pdf")), '\f');
    while (!pages.empty() && Words(pages.back()).empty()) pages.pop_back();
    ASSERT_GE(pages.size(), 2u);
    int next = 1;
    for (const std::string& page : pages) {
        const std::vector<std::string> lines = Split(page, '\n');
        std::vector<std::vector<std::string>> rows;
        for (const std::string& line : lines)
            if (!Words(line).empty()) rows.push_back(Words(line));
        // Each page needs its title lines and the header (rows 0 to 3) plus at least one segment
        // row.
        ASSERT_GT(rows.size(), 4u);
        EXPECT_EQ(rows[0][0], "Name:");
        EXPECT_EQ(rows[0][1], "Long.LM2");
        EXPECT_EQ(rows[3], header);
        // next carries across pages, so the rows must continue from page to page with no segment
        // skipped or repeated; ending at 121 means all 120 were shown.
        for (std::size_t i = 4; i < rows.size(); ++i, ++next)
            ASSERT_EQ(rows[i], Words(RegularPrintRow(records[next - 1], '.'))) << "segment " << next;
    }
    EXPECT_EQ(next, 121);
}

TEST_F(ToolPrintTest, RefusesWhatItCannotPrint) {
    const fs::path input = session("One.LM2", {Regular(1)});
    std::string err;
    // An unknown font must fail with exit 1 and name the font in the error.
    EXPECT_EQ(Tool({"print", "--font", "No Such Font Anywhere", input.string()}, &err), 1);
    EXPECT_NE(err.find("No Such Font Anywhere"), std::string::npos);
    EXPECT_EQ(Tool({"print", file("missing.LM2").string()}), 1);
    EXPECT_EQ(Tool({"print", "-o", (file("nowhere") / "x.pdf").string(), input.string()}), 1);
    // None of the refused runs may leave One.pdf, the name the PDF would get by default.
    EXPECT_FALSE(fs::exists(file("One.pdf")));
}

TEST_F(ToolPrintTest, AnOutputNameThatIsNotUtf8IsWrittenByteForByte) {
    const fs::path input = session("One.LM2", {Regular(1)});
    const std::string name = "Caf\xE9 \xFF.pdf";  // Latin-1 bytes, not UTF-8
    ASSERT_EQ(Tool({"print", "-o", (file("") / name).string(), input.string()}), 0);
    std::vector<std::string> names;
    // native() keeps the file name's raw bytes, so the name can be compared with the Latin-1 bytes
    // as written.
    for (const auto& e : fs::directory_iterator(file(""))) names.push_back(e.path().filename().native());
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
    EXPECT_EQ(PdfText(file("") / name).find("One.LM2") != std::string::npos, true);
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "app/core/config_file.h"

namespace lumetra {
namespace {

// Screen size in twips, 15360 wide and 11520 high; the reader limits the window's left to the
// width and its top to the height.
constexpr ScreenTwips kScreen{15360, 11520};

// Line numbers of the file as written at exit, from 1.
constexpr int kPortLine = 1, kTopLine = 2, kLeftLine = 3, kViewCodeLine = 4, kRowsLine = 6,
              kXferLine = 7, kReptLine = 8, kNoRepeatLine = 9, kFirstBioLine = 10,
              kFirstSpecialLine = 34, kSendKVLine = 46, kFontLine = 47;

// Splits text at each CR LF and returns the pieces before each one, so "a\r\nb" gives {"a"}; the
// trailing "b" is dropped and the check below fails.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // After the loop, start is one past the last CR LF, so it equals the size only when nothing
    // follows the final line break.
    EXPECT_EQ(start, text.size()) << "text does not end with CR LF";
    return lines;
}

// Reverses Lines by ending every line with CR LF, the last one included; an empty vector gives an
// empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

// A configuration that differs from the built-in one in every setting.
AppConfig Sample() {
    AppConfig c = BuiltInConfig('.');
    c.link.commPort = 12;
    c.window.top = 1234.5f;
    c.window.left = 678;
    c.window.viewBufferCode = true;
    c.link.viewSensorData = false;
    c.window.visibleRows = 12;
    c.link.transferRate = 4;
    c.run.delay = 9;
    c.run.noRepeat = true;
    // Values 200 to 223 all fit in a byte, and each differs from its neighbour, so a byte read
    // into the wrong place shows up.
    for (int i = 0; i < 24; ++i) c.special.biofeedback[i] = static_cast<std::uint8_t>(200 + i);
    // Six checked and caption pairs: an empty caption and captions with commas and spaces test
    // that the quoted writing keeps each caption whole.
    c.special.supplemental = {{{0, "7,83"}, {1, "a b"}, {1, ""}, {0, "1"}, {1, "x,y,z"}, {1, "-2"}}};
    c.link.forwardSensorData = 1;
    // The font name holds a comma, so the font line can only be read back if the name is kept
    // inside quotes.
    c.printerFont = {"Liberation Serif, Bold", 11.5f, true, true, 3};
    return c;
}

void ExpectSameConfig(const AppConfig& a, const AppConfig& b) {
    EXPECT_EQ(a.link.commPort, b.link.commPort);
    // Floats are compared exactly, so 1234.5 must be written and read without rounding.
    EXPECT_EQ(a.window.top, b.window.top);
    EXPECT_EQ(a.window.left, b.window.left);
    EXPECT_EQ(a.window.viewBufferCode, b.window.viewBufferCode);
    EXPECT_EQ(a.link.viewSensorData, b.link.viewSensorData);
    EXPECT_EQ(a.window.visibleRows, b.window.visibleRows);
    EXPECT_EQ(a.link.transferRate, b.link.transferRate);
    EXPECT_EQ(a.run.delay, b.run.delay);
    EXPECT_EQ(a.run.noRepeat, b.run.noRepeat);
    EXPECT_EQ(a.special.biofeedback, b.special.biofeedback);
    // Only the six supplemental pairs are compared.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(a.special.supplemental[i].checked, b.special.supplemental[i].checked) << "pair " << i;
        EXPECT_EQ(a.special.supplemental[i].caption, b.special.supplemental[i].caption) << "pair " << i;
    }
    EXPECT_EQ(a.link.forwardSensorData, b.link.forwardSensorData);
    EXPECT_EQ(a.printerFont.name, b.printerFont.name);
    EXPECT_EQ(a.printerFont.size, b.printerFont.size);
    EXPECT_EQ(a.printerFont.bold, b.printerFont.bold);
    EXPECT_EQ(a.printerFont.italic, b.printerFont.italic);
    EXPECT_EQ(a.printerFont.listPosition, b.printerFont.listPosition);
}

class ConfigFileTest : public ::testing::Test {
protected:
    // Reads the sample file with one line replaced, over the built-in settings.
    AppConfig ReadWithLine(int line, const std::string& content) {
        std::vector<std::string> lines = Lines(WriteConfigText(Sample()));
        // Line numbers count from 1; at() throws for any number outside the 47 written lines.
        lines.at(line - 1) = content;
        return Read(Joined(lines));
    }
    AppConfig Read(const std::string& text) {
        // Starts from the built-in settings, so any item the reader skips keeps its built-in
        // value; several tests rely on this.
        AppConfig c = BuiltInConfig('.');
        ReadConfigText(text, kScreen, c);
        return c;
    }
};

TEST_F(ConfigFileTest, WrittenSettingsReadBackUnchanged) {
    ExpectSameConfig(Read(WriteConfigText(Sample())), Sample());
    // Written with ',' but read into a '.' configuration, which shows the separator does not
    // change what is read back.
    const AppConfig builtIn = BuiltInConfig(',');
    AppConfig again = BuiltInConfig('.');
    ReadConfigText(WriteConfigText(builtIn), kScreen, again);
    // The built-in port is 0, which the reader turns into 2, so the built-in port is copied in
    // before comparing.
    again.link.commPort = builtIn.link.commPort;  // 0 is not a port; it reads back as 2
    ExpectSameConfig(again, builtIn);
}

TEST_F(ConfigFileTest, WrittenFileHasOneSettingPerLine) {
    std::vector<std::string> lines = Lines(WriteConfigText(Sample()));
    ASSERT_EQ(lines.size(), 47u);
    EXPECT_EQ(lines[kPortLine - 1], "12");
    EXPECT_EQ(lines[kTopLine - 1], "1234.5");
    // Two boolean forms are written: #TRUE# for the buffer code view and a quoted "True" for
    // no-repeat.
    EXPECT_EQ(lines[kViewCodeLine - 1], "#TRUE#");
    EXPECT_EQ(lines[kNoRepeatLine - 1], "\"True\"");
    EXPECT_EQ(lines[kFirstBioLine - 1], "200");
    EXPECT_EQ(lines[kFirstSpecialLine - 1], "0");
    // Each caption is on the line after its checked flag, in quotes.
    EXPECT_EQ(lines[kFirstSpecialLine], "\"7,83\"");
    EXPECT_EQ(lines[kSendKVLine - 1], "1");
    EXPECT_EQ(lines[kFontLine - 1], "\"Liberation Serif, Bold\",11.5,#TRUE#,#TRUE#,3");
}

TEST_F(ConfigFileTest, PortOutsideOneToSixteenBecomesTwo) {
    const struct {
        const char* line;
        int port;
    } cases[] = {{"1", 1}, {"4", 4}, {"5", 5}, {"7", 7}, {"16", 16},
                 {"0", 2}, {"17", 2}, {"-3", 2}, {"99999", 2}};
    // Ports from 1 to 16 are kept; zero, negative and too-large values all become 2.
    for (const auto& c : cases) EXPECT_EQ(ReadWithLine(kPortLine, c.line).link.commPort, c.port) << c.line;
}

TEST_F(ConfigFileTest, WindowOffTheScreenGoesToTheEdge) {
    EXPECT_EQ(ReadWithLine(kTopLine, "11520").window.top, 11520);
    // A top one twip below the screen height is replaced by 0 rather than by the height.
    EXPECT_EQ(ReadWithLine(kTopLine, "11521").window.top, 0);
    EXPECT_EQ(ReadWithLine(kTopLine, "1e30").window.top, 0);
    EXPECT_EQ(ReadWithLine(kLeftLine, "15360").window.left, 15360);
    EXPECT_EQ(ReadWithLine(kLeftLine, "20000").window.left, 0);
    // -1e39 does not fit in a float, so the item is skipped and left keeps the built-in 0 instead
    // of the sample's 678.
    EXPECT_EQ(ReadWithLine(kLeftLine, "-1e39").window.left, 0);  // beyond a single: skipped
}

TEST_F(ConfigFileTest, SliderSettingsAreClamped) {
    const struct {
        int line;
        const char* text;
        int rows, xfer, rept;
    } cases[] = {
        {kRowsLine, "2", 3, 4, 9},   {kRowsLine, "26", 25, 4, 9}, {kRowsLine, "-5", 3, 4, 9},
        {kRowsLine, "25", 25, 4, 9}, {kXferLine, "0", 12, 1, 9},  {kXferLine, "7", 12, 6, 9},
        {kXferLine, "3", 12, 3, 9},  {kReptLine, "-1", 12, 4, 0}, {kReptLine, "11", 12, 4, 10},
        {kReptLine, "0", 12, 4, 0},
    };
    // Rows are kept within 3 to 25, transfer rate within 1 to 6 and delay within 0 to 10; the two
    // unchanged columns keep the sample's 12, 4 and 9.
    for (const auto& c : cases) {
        AppConfig read = ReadWithLine(c.line, c.text);
        EXPECT_EQ(read.window.visibleRows, c.rows) << "line " << c.line << ": " << c.text;
        EXPECT_EQ(read.link.transferRate, c.xfer) << "line " << c.line << ": " << c.text;
        EXPECT_EQ(read.run.delay, c.rept) << "line " << c.line << ": " << c.text;
    }
}

TEST_F(ConfigFileTest, NegativeFontListPositionBecomesZero) {
    // Only the negative position is corrected; the name and flags on the same line are still read.
    AppConfig read = ReadWithLine(kFontLine, "\"Arial\",10,#FALSE#,#TRUE#,-4");
    EXPECT_EQ(read.printerFont.listPosition, 0);
    EXPECT_EQ(read.printerFont.name, "Arial");
    EXPECT_TRUE(read.printerFont.italic);
}

TEST_F(ConfigFileTest, BooleansInEveryForm) {
    const struct {
        const char* text;
        bool value;
    } cases[] = {{"#TRUE#", true}, {"#FALSE#", false}, {"\"True\"", true}, {"\"False\"", false}};
    // Both boolean forms are accepted on either line, not only the form the writer uses for that
    // line.
    for (const auto& c : cases) {
        EXPECT_EQ(ReadWithLine(kViewCodeLine, c.text).window.viewBufferCode, c.value) << c.text;
        EXPECT_EQ(ReadWithLine(kNoRepeatLine, c.text).run.noRepeat, c.value) << c.text;
    }
}

TEST_F(ConfigFileTest, AFileCutAfterLineNineKeepsTheLaterBuiltInSettings) {
    std::vector<std::string> lines = Lines(WriteConfigText(Sample()));
    lines.resize(9);
    AppConfig read = Read(Joined(lines));
    const AppConfig builtIn = BuiltInConfig('.');
    EXPECT_EQ(read.link.commPort, 12);
    EXPECT_EQ(read.run.delay, 9);
    EXPECT_TRUE(read.run.noRepeat);
    EXPECT_EQ(read.special.biofeedback, builtIn.special.biofeedback);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(read.special.supplemental[i].checked, builtIn.special.supplemental[i].checked);
        EXPECT_EQ(read.special.supplemental[i].caption, builtIn.special.supplemental[i].caption);
    }
    EXPECT_EQ(read.link.forwardSensorData, builtIn.link.forwardSensorData);
    EXPECT_EQ(read.printerFont.name, builtIn.printerFont.name);
    EXPECT_EQ(read.printerFont.size, builtIn.printerFont.size);
}

TEST_F(ConfigFileTest, ADamagedItemIsSkippedAndTheRestRead) {
    std::vector<std::string> lines = Lines(WriteConfigText(Sample()));
    lines[kFirstBioLine + 2] = "abc";  // byte 3
    lines[kFirstBioLine + 3] = "300";  // byte 4: too big for a byte
    lines[kRowsLine - 1] = "many";
    AppConfig read = Read(Joined(lines));
    const AppConfig builtIn = BuiltInConfig('.');
    // Only the three damaged items fall back to built-in values; every other setting must still
    // match the sample.
    AppConfig expected = Sample();
    expected.special.biofeedback[3] = builtIn.special.biofeedback[3];
    expected.special.biofeedback[4] = builtIn.special.biofeedback[4];
    expected.window.visibleRows = builtIn.window.visibleRows;
    ExpectSameConfig(read, expected);
}

TEST_F(ConfigFileTest, LineBreaksDoNotMatterToTheReader) {
    std::string text = WriteConfigText(Sample());
    std::string lfOnly;
    // Removes every CR, leaving LF-only line ends.
    for (char c : text)
        if (c != '\r') lfOnly += c;
    ExpectSameConfig(Read(lfOnly), Sample());
}

TEST_F(ConfigFileTest, GarbageNeverLeavesAnUnusableSetting) {
    // Empty text, a lone quote, bare commas, mixed quotes, floats out of range, and a short file
    // ending in a hundred nines.
    const std::string inputs[] = {"", "\"", ",,,,,,,,,,", "\"\"\"\r\n\r\n,#", "1e39\r\n1e39\r\n-1e39", "2\r\n0\r\n0\r\n#TRUE#\r\n#TRUE#\r\n7\r\n1\r\n2\r\nTrue\r\n" + std::string(100, '9')};
    for (const std::string& text : inputs) {
        AppConfig c = Read(text);
        EXPECT_GE(c.window.visibleRows, 3) << text;
        EXPECT_LE(c.window.visibleRows, 25) << text;
        EXPECT_LE(c.window.top, kScreen.height) << text;
        EXPECT_LE(c.window.left, kScreen.width) << text;
        // The limits alone would accept NaN, so finiteness is checked as well.
        EXPECT_TRUE(std::isfinite(c.window.top) && std::isfinite(c.window.left)) << text;
    }
}

TEST_F(ConfigFileTest, TextThatHoldsNoSettingsIsDamagedAndChangesNothing) {
    const std::string written = WriteConfigText(Sample());
    std::string random;
    // Deterministic byte noise, so any failure can be repeated.
    for (int i = 0; i < 300; ++i) random += static_cast<char>((i * 7919 + 13) % 256);
    const auto firstLines = [&](std::size_t count) {
        std::vector<std::string> lines = Lines(written);
        lines.resize(count);
        return Joined(lines);
    };
    const struct {
        const char* what;
        std::string text;
        ConfigRead result;
    } cases[] = {
        {"as written", written, ConfigRead::Read},
        {"cut after line 9", firstLines(9), ConfigRead::Read},
        {"cut after line 1", "12\r\n", ConfigRead::Read},
        {"no line break after the last item", written.substr(0, written.size() - 2), ConfigRead::Read},
        {"a later item unreadable", Joined({"12", "0", "0", "many"}), ConfigRead::Read},
        {"empty", "", ConfigRead::Damaged},
        {"only line breaks", "\r\n\r\n", ConfigRead::Damaged},
        {"all zeros", std::string(1024, '\0'), ConfigRead::Damaged},
        {"random bytes", random, ConfigRead::Damaged},
        {"cut in half", written.substr(0, written.size() / 2), ConfigRead::Damaged},
        {"cut within line 1", "1", ConfigRead::Damaged},
        {"zeros after the settings", written + std::string(512, '\0'), ConfigRead::Damaged},
        {"not beginning with the port", "\"Arial\"\r\n" + written, ConfigRead::Damaged},
        {"an escape character", "12\r\n\x1b[2J\r\n", ConfigRead::Damaged},
    };
    for (const auto& c : cases) {
        AppConfig read = BuiltInConfig('.');
        EXPECT_EQ(ReadConfigText(c.text, kScreen, read), c.result) << c.what;
        // A Damaged result must leave every setting exactly as it was before the call.
        if (c.result == ConfigRead::Damaged) ExpectSameConfig(read, BuiltInConfig('.'));
    }
}

// The parameter is the decimal separator passed to BuiltInConfig.
class DefaultConfigTest : public ::testing::TestWithParam<char> {};

TEST_P(DefaultConfigTest, LinesAsWrittenOnFirstStart) {
    const char sep = GetParam();
    AppConfig c = BuiltInConfig(sep);
    // The font is set here so the expected font line does not depend on the built-in font.
    c.printerFont = {"Arial", 10, false, false, 2};
    const std::string s(1, sep);
    // The first-start file has 16 lines: biofeedback as three lines of eight bytes and the pairs
    // as two lines of three; the separator appears only inside the quoted captions.
    const std::vector<std::string> expected = {
        "0", "0", "0", "\"False\"", "\"False\"", "7", "1", "2", "\"False\"",
        "0,15,30,95,243,98,96,104",
        "15,131,60,25,0,17,1,2",
        "2,85,60,71,0,192,255,255",
        "1,\"7" + s + "83\",0,\"15" + s + "66\",0,\"273" + s + "2\"",
        "0,\"200\",0,\"192\",0,\"37\"",
        "0",
        "\"Arial\",10,#FALSE#,#FALSE#,2",
    };
    EXPECT_EQ(Lines(DefaultConfigText(c)), expected);
}

TEST_P(DefaultConfigTest, ReadsBackAsTheBuiltInSettingsWithPortTwo) {
    const char sep = GetParam();
    AppConfig written = BuiltInConfig(sep);
    // Rows start at 0, which is outside 3 to 25, so if the rows item were not read the comparison
    // would fail.
    AppConfig read;  // starts from nothing, so every setting must come from the file
    read.window.visibleRows = 0;
    ReadConfigText(DefaultConfigText(written), kScreen, read);
    // The written port 0 reads back as 2.
    written.link.commPort = 2;
    ExpectSameConfig(read, written);
}

INSTANTIATE_TEST_SUITE_P(EitherSeparator, DefaultConfigTest, ::testing::Values('.', ','));

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <vector>

#include "common/core/file_error.h"
#include "common/core/log_file.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

// The fixed clock makes the log text predictable: 45296.25 seconds after midnight.
class FakeClock : public LogClock {
public:
    std::string dateText() const override { return date; }
    float secondsSinceMidnight() const override { return seconds; }
    std::string date = "05-06-2024";
    float seconds = 45296.25f;
};

// The comma and dot results mirror the detector's pairs, with testResult 2 and 1. The two
// conversion fields stay empty.
SeparatorReport Found(char sep) {
    return {sep == ',' ? DecimalSeparators{',', '.', 2} : DecimalSeparators{'.', ',', 1}, {}, {}};
}

class LogFileTest : public ::testing::Test {
protected:
    // Splits the file on CR LF. Every line, the last included, must end in CR LF, or the check
    // below fails.
    std::vector<std::string> Lines() {
        std::string text = ReadWholeFile(path, 1 << 20);
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        EXPECT_EQ(start, text.size()) << "text after the last CR LF";
        return lines;
    }

    testing::TempFolder folder;
    std::filesystem::path path = folder / kLogFileName;
    FakeClock clock;
    // Members initialise in declaration order, so path and clock exist before log uses them.
    LogFile log{path, clock};
};

// The header has three lines: a title, a line starting with the date and holding the time followed
// by " =", and the separator in use.
TEST_F(LogFileTest, HeaderNamesTheFileTheTimeAndTheSeparator) {
    log.switchOn(Found('.'));
    EXPECT_TRUE(log.isOn());
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Lumetra log file");
    EXPECT_EQ(lines[1].rfind(clock.date, 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(" 45296.25 ="), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], "Using <.> as decimal separator");
}

// The context and message are joined with no space. The time follows, written with the comma and
// padded by LogNumber.
TEST_F(LogFileTest, CommaSeparatorShowsInHeaderAndNumbers) {
    log.switchOn(Found(','));
    log.report("Ctx", "Msg");
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "Using <,> as decimal separator");
    EXPECT_EQ(lines[3], "CtxMsg 45296,25 ");
}

// Result 0 shows both raw conversions. The missing "3,54" value is written as 0.
TEST_F(LogFileTest, AmbiguousTestShowsBothConversions) {
    log.switchOn({{'*', '*', 0}, 354.0f, std::nullopt});
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], "Ambiguous test results...");
    // "CSng " is followed by LogNumber's leading blank, hence the two spaces.
    EXPECT_EQ(lines[3], "3.54 ... CSng  354 ");
    EXPECT_EQ(lines[4], "3,54 ... CSng  0 ");
}

TEST_F(LogFileTest, ReportLineIsContextMessageAndTime) {
    log.switchOn(Found('.'));
    log.report("PopulateBuffer(0)", " 'RecordNumbr' > 1 ");
    clock.seconds = 10.5f;
    log.report("SaveBuffer(7)", "RecordNum > TotalNumbrOfRecrds (5)... No Save");
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    // The message's trailing blank plus LogNumber's leading blank give two spaces before the time.
    EXPECT_EQ(lines[3], "PopulateBuffer(0) 'RecordNumbr' > 1  45296.25 ");
    EXPECT_EQ(lines[4], "SaveBuffer(7)RecordNum > TotalNumbrOfRecrds (5)... No Save 10.5 ");
}

// While off, report writes nothing, yet it sets the flag and stores a time one second earlier than
// the clock: 45296.25 gives 45295.25.
TEST_F(LogFileTest, ReportWhileOffOnlyMarksTheReport) {
    EXPECT_FALSE(log.reportFlag());
    log.report("HighLiteRow(", "x");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(log.reportFlag());
    EXPECT_EQ(log.reportTime(), 45295.25f);
}

TEST_F(LogFileTest, ReportWhileOnAlsoMarksTheReport) {
    log.switchOn(Found('.'));
    clock.seconds = 100;
    log.report("a", "b");
    EXPECT_TRUE(log.reportFlag());
    // The same one-second step applies while on: 100 gives 99.
    EXPECT_EQ(log.reportTime(), 99.0f);
}

// SwitchOff appends an end line and a date line ending in the time and " =". Reports made after
// that, and a second switchOff, add nothing, so five lines remain.
TEST_F(LogFileTest, SwitchingOffEndsTheFileAndStopsWriting) {
    log.switchOn(Found('.'));
    clock.seconds = 3600;
    log.switchOff();
    EXPECT_FALSE(log.isOn());
    log.report("after", "off");
    log.switchOff();  // already off: nothing more
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "End Lumetra log file");
    EXPECT_EQ(lines[4].rfind(clock.date, 0), 0u) << lines[4];
    EXPECT_EQ(lines[4].substr(lines[4].size() - 7), " 3600 =");
}

// Switching on again replaces the old file, so the first session's lines are gone and only four
// remain.
TEST_F(LogFileTest, SwitchingOnAgainStartsAFreshFile) {
    log.switchOn(Found('.'));
    log.report("first", "session");
    log.switchOff();
    log.switchOn(Found(','));
    log.report("second", "session");
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Lumetra log file");
    EXPECT_EQ(lines[2], "Using <,> as decimal separator");
    EXPECT_EQ(lines[3].rfind("secondsession", 0), 0u);
}

// With no folder to hold it, switchOn throws and the log stays off, while report still sets the
// flag.
TEST_F(LogFileTest, AFolderThatCannotHoldTheFileThrows) {
    LogFile nowhere(folder / "missing" / kLogFileName, clock);
    EXPECT_THROW(nowhere.switchOn(Found('.')), FileError);
    EXPECT_FALSE(nowhere.isOn());
    nowhere.report("still", "works");
    EXPECT_TRUE(nowhere.reportFlag());
}

// A blank or minus sign comes before the number and a blank after it. Whole values print with no
// decimals.
TEST(LogNumber, SignOrBlankBeforeAndBlankAfter) {
    EXPECT_EQ(LogNumber(2, '.'), " 2 ");
    EXPECT_EQ(LogNumber(-1.5f, '.'), "-1.5 ");
    EXPECT_EQ(LogNumber(2.5f, ','), " 2,5 ");
    EXPECT_EQ(LogNumber(0, '.'), " 0 ");
}

}  // namespace
}  // namespace lumetra

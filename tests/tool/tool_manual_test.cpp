// SPDX-License-Identifier: GPL-3.0-or-later
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <gtest/gtest.h>

#include "tool_commands.h"

namespace lumetra {
namespace {

// The page's text with troff's font changes and escaped hyphens undone.
std::string PlainPage(const std::string& path) {
    std::ifstream file(path);
    // EXPECT rather than ASSERT, since this function returns a value; a missing page yields empty
    // text, and the caller's checks then fail.
    EXPECT_TRUE(file) << path;
    std::stringstream text;
    text << file.rdbuf();
    // Drops the troff font escapes \fB, \fI, \fR and \fP, then turns \- into a plain hyphen, so
    // option names like --decimal-sep can be found as written.
    std::string page = std::regex_replace(text.str(), std::regex(R"(\\f[BIRP])"), "");
    return std::regex_replace(page, std::regex(R"(\\-)"), "-");
}

// The first word of every entry's heading (the line after ".TP"), in the section `heading`.
std::set<std::string> EntryNames(const std::string& page, const std::string& heading) {
    std::set<std::string> names;
    std::istringstream lines(page);
    std::string line;
    bool inSection = false;
    bool heads = false;
    while (std::getline(lines, line)) {
        // A .SH or .SS line opens a section; it counts as the wanted one when the heading text
        // appears anywhere in that line, so a quoted heading like "EXIT STATUS" matches too.
        if (line.rfind(".SH", 0) == 0 || line.rfind(".SS", 0) == 0) {
            inSection = line.find(heading) != std::string::npos;
        } else if (inSection && heads) {
            // Strips a leading ".B " and keeps the text up to the first space, so ".B show FILE"
            // gives "show".
            if (line.rfind(".B ", 0) == 0) line.erase(0, 3);
            names.insert(line.substr(0, line.find(' ')));
        }
        // Set after every line, including section lines, so only the line directly after a ".TP"
        // is taken as a heading.
        heads = line == ".TP";
    }
    return names;
}

TEST(ToolManualTest, PageHasAnEntryForEveryCommand) {
    const std::string page = PlainPage(LUMETRA_TOOL_MANUAL);
    const std::set<std::string> entries = EntryNames(page, "Commands");
    ASSERT_FALSE(entries.empty()) << page;
    // Every name the tool knows must have an entry in the Commands section, so a new command
    // without a manual entry fails here.
    for (const std::string& command : ToolCommandNames())
        EXPECT_TRUE(entries.count(command)) << command << " has no entry in " << LUMETRA_TOOL_MANUAL;
}

TEST(ToolManualTest, PageStatesExitCodesAndExamples) {
    const std::string page = PlainPage(LUMETRA_TOOL_MANUAL);
    // Some of these are not headings, only text that must appear somewhere on the page.
    for (const char* section : {".SH SYNOPSIS", ".SH OPTIONS", ".SH \"EXIT STATUS\"",
                                ".SH EXAMPLES", ".SH COPYRIGHT", "--decimal-sep", "GPLv3+"})
        EXPECT_NE(page.find(section), std::string::npos) << section;
    // A set comparison, so a missing or an extra exit code in the section fails alike.
    EXPECT_EQ(EntryNames(page, "EXIT STATUS"), (std::set<std::string>{"0", "1", "2"}));
}

}  // namespace
}  // namespace lumetra

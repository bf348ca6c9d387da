// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-tool export and import: the factory sessions out and back byte for byte, and a
// bad text refused with its place, nothing written.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/core/file_error.h"
#include "support/temp_folder.h"
#include "support/tool_result.h"
#include "tool_commands.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

using test::Tool;
using test::ToolResult;

// Passes 16 << 20 (16 777 216) as the size bound to ReadWholeFile, so a session and its
// round-tripped copy are read under the same bound before they are compared.
std::string Bytes(const fs::path& path) {
    return ReadWholeFile(path, 16 << 20);
}

// The temporary stream is opened in binary mode, so CRLF line ends, NUL and other raw bytes reach
// the file unchanged; it is flushed and closed at the end of the statement.
void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class ToolExchangeTest : public ::testing::Test {
protected:
    // file("") gives the folder's path with a trailing separator, which the first test hands to
    // tar as its -C target.
    std::string file(const std::string& name) const { return (folder_ / name).string(); }
    testing::TempFolder folder_;
};

TEST_F(ToolExchangeTest, TheFactorySessionsComeBackByteForByteThroughBothFormats) {
    // The factory archive is unpacked by tar through the shell into the temporary folder; the
    // single quotes keep a path with spaces as one word, and a non-zero status ends the test
    // before anything is compared.
    const std::string unpack =
        "tar -xzf '" + std::string(LUMETRA_FACTORY_ARCHIVE) + "' -C '" + file("") + "'";
    ASSERT_EQ(std::system(unpack.c_str()), 0);
    int sessions = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path())) {
        // Only .LM2 entries count as sessions; any other file the archive holds is skipped.
        if (entry.path().extension() != ".LM2") continue;
        ++sessions;
        const std::string session = entry.path().string();
        SCOPED_TRACE(session);
        // Each format is checked two ways: LM2 to text to LM2 must give back the same bytes, and
        // exporting the imported copy must give the same text again. The names out.<format> and
        // back.<format>.LM2 are reused, so each pass overwrites the one before.
        for (const char* format : {"csv", "json"}) {
            const std::string text = file(std::string("out.") + format);
            const std::string back = file(std::string("back.") + format + ".LM2");
            ToolResult r = Tool({"export", std::string("--") + format, session, "-o", text});
            ASSERT_EQ(r.code, 0) << r.err;
            r = Tool({"import", text, "-o", back});
            ASSERT_EQ(r.code, 0) << r.err;
            EXPECT_EQ(Bytes(back), Bytes(session));
            // And the text again from the imported session: the same text.
            r = Tool({"export", std::string("--") + format, back});
            ASSERT_EQ(r.code, 0) << r.err;
            EXPECT_EQ(r.out, Bytes(text));
        }
    }
    // Stops an archive without .LM2 files from passing with no comparison made.
    EXPECT_GE(sessions, 1);
}

TEST_F(ToolExchangeTest, ABadTextIsRefusedWithItsPlaceAndNothingIsWritten) {
    // A fresh session is exported to get a valid CSV, which is then spoiled in several ways.
    ASSERT_EQ(Tool({"new", "3", file("s.LM2")}).code, 0);
    ToolResult r = Tool({"export", "--csv", file("s.LM2")});
    ASSERT_EQ(r.code, 0) << r.err;
    std::string csv = r.out;
    csv.replace(csv.find("0:20.0"), 6, "0:2x.0");
    Write(file("bad.csv"), csv);
    // 100000 opening brackets go far past the nesting limit; the expected message names column 9,
    // the ninth '[' being the first one deeper than 8.
    Write(file("deep.json"), std::string(100000, '[') + std::string(100000, ']'));
    // An existing target whose bytes "kept" must survive every refused import.
    Write(file("old.LM2"), "kept");
    // Keeps the header line, up to and including its CRLF, then appends 100000 identical rows, far
    // beyond the 4000 rows the expected message allows.
    std::string manyRows = csv.substr(0, csv.find("\r\n") + 2);
    for (int i = 0; i < 100000; ++i) manyRows += "1,regular\r\n";
    Write(file("rows.csv"), manyRows);
    { std::ofstream huge(file("huge.csv")); }
    // At 1 << 30 bytes (1 GiB) the file is far beyond the 8 MB in the expected message, so this
    // case is refused by its size.
    fs::resize_file(file("huge.csv"), std::uintmax_t{1} << 30);  // sparse: costs no disk
    const struct {
        std::string input;
        std::string message;
    } cases[] = {
        {file("bad.csv"), file("bad.csv") + ": line 2, column \"SegTime\": a time from 0:00.5 to "
                                            "20:00.0 as minutes:seconds.tenths, not \"0:2x.0\""},
        {file("deep.json"), file("deep.json") + ": line 1, column 9: nesting at most 8 deep"},
        {file("huge.csv"),
         file("huge.csv") + ": File too large: a session text holds at most 8 MB"},
        {file("rows.csv"), file("rows.csv") + ": line 4001: more than 4000 rows"},
        {file("missing.json"), file("missing.json") + ": No such file or directory"},
    };
    // Each bad input is imported twice, once to a name that does not exist and once over old.LM2;
    // both runs must exit with 1 and print exactly the expected line.
    for (const auto& c : cases) {
        for (const char* target : {"new.LM2", "old.LM2"}) {
            r = Tool({"import", c.input, "-o", file(target)});
            EXPECT_EQ(r.code, 1);
            EXPECT_EQ(r.err, "lumetra-tool: " + c.message + "\n");
        }
        // Checked after both targets, so a new.LM2 left behind by either run fails the case.
        EXPECT_FALSE(fs::exists(file("new.LM2")));
        EXPECT_EQ(Bytes(file("old.LM2")), "kept");
    }
}

TEST_F(ToolExchangeTest, WrongUseIsAUsageError) {
    // A valid session exists, so the refusals below come from how the arguments are used; s.csv
    // and s.txt are never created, and the expected usage messages must still appear.
    ASSERT_EQ(Tool({"new", "1", file("s.LM2")}).code, 0);
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"export", file("s.LM2")}, "give one of --csv and --json"},
        {{"export", "--csv", "--json", file("s.LM2")}, "give one of --csv and --json"},
        {{"import", file("s.csv")}, "name the session file to write with -o OUT.LM2"},
        {{"import", file("s.txt"), "-o", file("t.LM2")}, "is neither .csv nor .json"},
    };
    for (const auto& c : cases) {
        ToolResult r = Tool(c.args);
        // Exit code 2 marks wrong use, apart from the 1 of a refused input; the message is only
        // searched for, so text around it does not matter.
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(ToolExchangeTest, ControlBytesInACellAreShownEscapedAndNothingCutsTheMessage) {
    using namespace std::string_literals;
    ASSERT_EQ(Tool({"new", "2", file("s.LM2")}).code, 0);
    std::string csv = Tool({"export", "--csv", file("s.LM2")}).out;
    // A cell that would clear the terminal, ring, go back over the line, then a NUL and
    // bytes that are not UTF-8.
    csv.replace(csv.find("0:20.0"), 6, "\x1b[2J\a\rx\0y\xff\xc3"s);
    Write(file("odd.csv"), csv);
    std::string json = Tool({"export", "--json", file("s.LM2")}).out;
    // Replaces the first quoted "regular" (9 characters with its quotes) with a JSON string whose
    // escapes decode to ESC, BEL, CR, NUL and then é.
    json.replace(json.find("\"regular\""), 9, "\"\\u001b[2J\\u0007\\r\\u0000\u00e9\"");
    Write(file("odd.json"), json);
    const struct {
        std::string input;
        std::string message;
    } cases[] = {
        {file("odd.csv"), file("odd.csv") +
                              ": line 2, column \"SegTime\": a time from 0:00.5 to 20:00.0 as "
                              "minutes:seconds.tenths, not \"\\u001b[2J\\u0007\\u000dx\\u0000y"
                              "\\u00ff\\u00c3\""},
        {file("odd.json"), file("odd.json") +
                               ": segment 1, key \"Kind\": one of regular, supplemental, "
                               "biofeedback, not \"\\u001b[2J\\u0007\\u000d\\u0000\u00e9\""},
    };
    for (const auto& c : cases) {
        const ToolResult r = Tool({"import", c.input, "-o", file("new.LM2")});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, "lumetra-tool: " + c.message + "\n");
        EXPECT_FALSE(fs::exists(file("new.LM2")));
    }
}

}  // namespace
}  // namespace lumetra

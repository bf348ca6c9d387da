// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fstream>
#include <sstream>

#include "album/core/album_file.h"
#include "album/core/album_sessions.h"
#include "album/core/include_file.h"
#include "common/core/file_error.h"
#include "session/core/record_file.h"
#include "support/temp_folder.h"
#include "support/tool_result.h"
#include "tool_commands.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

using test::Tool;
using test::ToolResult;

// Reads at most 1 MiB (1 << 20), enough for every session, image and include file these tests
// write, so whole files can be compared as strings.
std::string Bytes(const fs::path& path) {
    return ReadWholeFile(path, 1 << 20);
}
void PutFile(const fs::path& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before any tool run reads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Splits tool output at each newline; a trailing newline adds no empty last line, so the counts
// asserted below are the number of frames printed.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class ToolAlbumTest : public ::testing::Test {
protected:
    ToolAlbumTest() {
        // Neither session is re-coded, so their stored bytes are as written; calm has 3 segments
        // and deep has 5, the two sizes the frame and image checks below rely on.
        WriteSession(calm, std::vector<SegmentRecord>(3, DefaultSegment('.')));
        WriteSession(deep, std::vector<SegmentRecord>(5, DefaultSegment('.')));
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    // What the editor's upload would send for these sessions.
    std::vector<SessionCodes> Derived(const std::vector<std::string>& paths) const {
        // Uses the same core reader as the tool, so the images and include text built from this
        // result are what the tool's output must equal byte for byte.
        return ReadAlbumSessions(paths, SessionRewrite::ReadOnly).sessions;
    }

    testing::TempFolder folder;
    std::string calm = path("Calm.LM2");
    std::string deep = path("Deep.LM2");
};

TEST_F(ToolAlbumTest, FramesOfThreeSegmentsToThePrimaryAreaLeaveTheSessionAlone) {
    const std::string before = Bytes(calm);
    const ToolResult r = Tool({"frames", "album", calm});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    // One line per frame: four for a single three-segment session sent to the primary area.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "A3 8A 13");
    EXPECT_EQ(lines[1], "A3 8A 00 80 00 01 AD");
    EXPECT_TRUE(
        lines[2].starts_with("A3 8A 01 01 00 80 80 05 00 3C C8 28"));  // n, 128, 0x8005, 60 s
    EXPECT_EQ(lines[3], "A3 8A 05 00 01 01 33");
    // The tool builds its frames without writing anything back, so the session file is byte for
    // byte what the fixture wrote.
    EXPECT_EQ(Bytes(calm), before);
}

TEST_F(ToolAlbumTest, AnAlbumFileAndItsSessionsGiveTheSameFrames) {
    // Bare names, as converted albums hold them, are found beside the album in any case.
    WriteAlbum(path("Evening.LA2"), {calm, "deep.lm2"});
    const ToolResult fromAlbum = Tool({"frames", "album", "--utility", path("Evening.LA2")});
    const ToolResult fromSessions = Tool({"frames", "album", "--utility", calm, deep});
    ASSERT_EQ(fromAlbum.code, 0) << fromAlbum.err;
    // Listing the album or its two sessions directly must give identical frames, so an album adds
    // nothing beyond the sessions it names.
    EXPECT_EQ(fromAlbum.out, fromSessions.out);
    const std::vector<std::string> lines = Lines(fromAlbum.out);
    ASSERT_EQ(lines.size(), 5u);  // raw 3 + 4 + 38 + 62 = 107: one 128-byte unit at 0xCD80
    EXPECT_EQ(lines[1], "A3 8A 00 CD 80 02 7A");
}

TEST_F(ToolAlbumTest, AnEmptyAlbumErasesTheUtilityArea) {
    WriteAlbum(path("Empty.LA2"), {});
    const ToolResult r = Tool({"frames", "album", "--utility", path("Empty.LA2")});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string fill = " FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF";
    std::string block = "A3 8A 01";
    for (int i = 0; i < 4; ++i) block += fill;
    // 0xA3 + 0x8A + 0x01 + 64 × 0xFF = 163 + 138 + 1 + 16320 = 16622, which is 0x40EE.
    block += " 40 EE";  // 0xA3 + 0x8A + 0x01 + 64 * 0xFF
    EXPECT_EQ(Lines(r.out), (std::vector<std::string>{"A3 8A 13", "A3 8A 00 CD 80 02 7A", block,
                                                      block, "A3 8A 05 00 02 01 34"}));
    // With no sessions there is nothing to write to the primary area, so the run ends with the
    // usage-style status 2 instead of sending an erase.
    EXPECT_EQ(Tool({"frames", "album", path("Empty.LA2")}).code,
              2);  // nothing to send to the primary area
}

TEST_F(ToolAlbumTest, ImageAndIncludeFileMatchTheCore) {
    // Both targets run the same checks, since the image bytes and include text differ by target.
    for (const bool utility : {false, true}) {
        std::vector<std::string> image{"image", "-o", path("out.bin"), calm, deep};
        std::vector<std::string> inc{"inc", "-o", path("out.inc"), calm, deep};
        // The comma operator appends --utility to both argument lists in one statement.
        if (utility) image.push_back("--utility"), inc.push_back("--utility");
        const UploadTarget target = utility ? UploadTarget::Utility : UploadTarget::Primary;
        ASSERT_EQ(Tool(image).code, 0);
        ASSERT_EQ(Tool(inc).code, 0);
        const std::vector<SessionCodes> sessions = Derived({calm, deep});
        // The expected bytes come from the core builders, not from fixed values, so this test
        // follows any change in the image layout.
        const std::vector<std::uint8_t> expected = BuildSessionImage(sessions, target).bytes;
        EXPECT_EQ(Bytes(path("out.bin")), std::string(expected.begin(), expected.end()));
        EXPECT_EQ(Bytes(path("out.inc")), IncludeFileText(sessions, target));
    }
}

TEST_F(ToolAlbumTest, FailuresNameTheirCause) {
    const struct {
        std::vector<std::string> args;
        int code;
        const char* message;
    } cases[] = {
        {{"frames", "album", path("Gone.LM2")}, 1, "Gone.LM2 was not found and will not be used!"},
        {{"image", calm}, 2, "-o OUT.bin is required"},
        {{"inc", "-o", path("x.inc")}, 2, "missing operand"},
        {{"frames", "album", "--primary", calm}, 2, "unknown option --primary"},
    };
    for (const auto& c : cases) {
        const ToolResult r = Tool(c.args);
        EXPECT_EQ(r.code, c.code) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(ToolAlbumTest, AnImageBeyondTheRegionIsRefused) {
    WriteSession(path("Long.LM2"), std::vector<SegmentRecord>(1600, DefaultSegment('.')));
    // 1600 + 63 segments are sized so the primary image comes out at exactly 19968 bytes, the size
    // asserted below.
    WriteSession(path("More.LM2"),
                 std::vector<SegmentRecord>(63, DefaultSegment('.')));  // raw 19967
    EXPECT_EQ(Tool({"image", "-o", path("p.bin"), path("Long.LM2"), path("More.LM2")}).code, 0);
    EXPECT_EQ(fs::file_size(path("p.bin")), 19968u);
    const ToolResult r =
        Tool({"image", "--utility", "-o", path("u.bin"), path("Long.LM2"), path("More.LM2")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Size of Session Files is too large!"), std::string::npos);
    // A refused utility image leaves no partial u.bin behind.
    EXPECT_FALSE(fs::exists(path("u.bin")));
}

TEST_F(ToolAlbumTest, ConvertLmoGoesOnPastBadFilesAndAsksBeforeOverwriting) {
    // Each 35-byte input becomes a 45-byte record: 70 bytes give 90, 35 give 45, and 36, not a
    // multiple of 35, is refused.
    PutFile(path("Good.lmo"), std::string(70, '\0'));
    PutFile(path("Bad.lmo"), std::string(36, '\0'));
    PutFile(path("Next.LMO"), std::string(35, '\0'));
    ToolResult r = Tool({"convert-lmo", path("Good.lmo"), path("Bad.lmo"), path("Next.LMO")});
    // A bad file makes the status 1, but the files after it are still converted.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("Bad.lmo: Improper file structure or file corrupt."), std::string::npos)
        << r.out;
    // The output name takes the .Lm2 extension whether the input ends in .lmo or .LMO.
    EXPECT_EQ(fs::file_size(path("Good.Lm2")), 90u);
    EXPECT_EQ(fs::file_size(path("Next.Lm2")), 45u);
    EXPECT_FALSE(fs::exists(path("Bad.Lm2")));

    PutFile(path("Next.LMO"), std::string(70, '\0'));
    // Without --yes an existing output is kept: the status is 1 and Next.Lm2 stays at 45 bytes
    // until the run with --yes replaces it.
    r = Tool({"convert-lmo", path("Next.LMO")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("already exists"), std::string::npos);
    EXPECT_EQ(fs::file_size(path("Next.Lm2")), 45u);
    EXPECT_EQ(Tool({"convert-lmo", "--yes", path("Next.LMO")}).code, 0);
    EXPECT_EQ(fs::file_size(path("Next.Lm2")), 90u);
}

// The old session was read; the new one is the file that could not be written.
TEST_F(ToolAlbumTest, ConvertLmoNamesTheOutputItCannotWrite) {
    PutFile(path("Old.lmo"), std::string(70, '\0'));
    // A FIFO at the output path is not a regular file; it must be skipped rather than opened for
    // writing.
    ASSERT_EQ(::mkfifo(path("Old.Lm2").c_str(), 0644), 0);
    // A directory at the output path is the second non-regular case, and it is skipped like the
    // FIFO.
    fs::create_directory(path("Locked.Lm2"));
    PutFile(path("Locked.lmo"), std::string(35, '\0'));
    // --yes allows overwriting, yet both outputs are still refused, so the status is 1.
    const ToolResult r = Tool({"convert-lmo", "--yes", path("Old.lmo"), path("Locked.lmo")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find(path("Old.Lm2") + ": Not a regular file (skipped)"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(path("Locked.Lm2") + ": Not a regular file (skipped)"), std::string::npos)
        << r.out;
    // The FIFO is left in place, not replaced or removed.
    EXPECT_TRUE(fs::is_fifo(path("Old.Lm2")));
}

}  // namespace
}  // namespace lumetra

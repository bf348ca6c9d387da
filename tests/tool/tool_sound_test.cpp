// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sstream>

#include "common/core/file_error.h"
#include "sound/core/sound_file.h"
#include "sound/core/sound_table_text.h"
#include "sound/core/sound_upload.h"
#include "support/temp_folder.h"
#include "support/tool_result.h"
#include "tool_commands.h"

namespace lumetra {
namespace {

using test::Tool;
using test::ToolResult;

// Every test builds its own fixture and with it its own TempFolder; path() places each named file
// inside that folder, where the tests read back what the tool wrote.
class ToolSoundTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (folder / name).string(); }
    testing::TempFolder folder;
};

TEST_F(ToolSoundTest, SynthWritesTheGeneratorsTableForTheRowsGiven) {
    const std::string out = path("square.snd");
    // Each --row is index:waveform:amplitude:phase, as the fields checked below show; row 3 here
    // carries phase 9 with amplitude 0.
    const ToolResult r = Tool({"sound", "synth", "--row", "0:square:100:0", "--row", "1:sine:0:0",
                               "--row", "2:sine:0:0", "--row", "3:sawtooth:0:9", "-o", out});
    ASSERT_EQ(r.code, 0) << r.err;
    // The summary line is compared whole, so any change to its wording or number formatting fails
    // here.
    EXPECT_EQ(r.out, "root cycles 1, amplification 3.975, offset 0, max 255, min 0\n");
    const SoundRecord record = ReadSoundFile(out);
    WaveSettings settings;
    settings.rows = {HarmonicRow{100, 0, Waveform::Square}, HarmonicRow{0, 0, Waveform::Sine},
                     HarmonicRow{0, 0, Waveform::Sine}, HarmonicRow{0, 9, Waveform::Sawtooth}};
    // The expected table comes from calling SynthesizeTable directly with the same four rows, so
    // this checks the parsing and the file rather than the synthesis.
    const SynthesisResult expected = SynthesizeTable(settings);
    EXPECT_EQ(record.samples, expected.samples);
    EXPECT_EQ(record.amplitude, (std::array<std::uint8_t, 4>{100, 0, 0, 0}));
    EXPECT_EQ(record.phase, (std::array<std::uint8_t, 4>{0, 0, 0, 9}));
    // The waveform codes as stored: square is kept as 2, sine as 0 and sawtooth as 3.
    EXPECT_EQ(record.waveform, (std::array<std::uint8_t, 4>{2, 0, 0, 3}));
    EXPECT_EQ(record.reserved, 0);
}

TEST_F(ToolSoundTest, SynthDefaultsAreTheWindowsAndOptionsApply) {
    // With no --row or --amp, the written table equals SynthesizeTable of a default WaveSettings.
    ASSERT_EQ(Tool({"sound", "synth", "-o", path("plain.snd")}).code, 0);
    EXPECT_EQ(ReadSoundFile(path("plain.snd")).samples, SynthesizeTable(WaveSettings{}).samples);

    WaveSettings settings;
    settings.amplification = 0.5;
    settings.invert = true;
    // --decimal-sep comes before the subcommand and makes "0,5" read as 0.5, matching
    // settings.amplification above.
    const ToolResult r = Tool({"--decimal-sep", ",", "sound", "synth", "--amp", "0,5", "--invert",
                               "-o", path("inverted.snd")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadSoundFile(path("inverted.snd")).samples, SynthesizeTable(settings).samples);
}

TEST_F(ToolSoundTest, SynthRefusesBadRowsAndSilence) {
    // Usage errors: row index 4 (only 0 to 3 pass), an unknown waveform, amplitude 101, phase 256,
    // three or five row fields, a non-numeric --amp, synth without -o, and an unknown sound
    // subcommand.
    const std::vector<std::vector<std::string>> usage = {
        {"sound", "synth", "--row", "4:sine:1:0", "-o", path("x.snd")},
        {"sound", "synth", "--row", "0:noise:1:0", "-o", path("x.snd")},
        {"sound", "synth", "--row", "0:sine:101:0", "-o", path("x.snd")},
        {"sound", "synth", "--row", "0:sine:1:256", "-o", path("x.snd")},
        {"sound", "synth", "--row", "0:sine:1", "-o", path("x.snd")},
        {"sound", "synth", "--row", "0:sine:1:0:0", "-o", path("x.snd")},
        {"sound", "synth", "--amp", "loud", "-o", path("x.snd")},
        {"sound", "synth"},
        {"sound", "play", "x.snd"},
    };
    for (const auto& args : usage) {
        const ToolResult r = Tool(args);
        EXPECT_EQ(r.code, 2) << args[2];
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
    // Well-formed rows that are all zero are refused as a failure (1), not a usage error, and no
    // output file is created.
    const ToolResult silent = Tool({"sound", "synth", "--row", "0:sine:0:0", "--row", "1:sine:0:0",
                                    "--row", "2:sine:0:0", "--row", "3:sine:0:0", "-o", path("x.snd")});
    EXPECT_EQ(silent.code, 1);
    EXPECT_NE(silent.err.find("All Amplitude values are set to zero"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path("x.snd")));
}

TEST_F(ToolSoundTest, TextPrintsTheStoredTable) {
    SoundRecord record;
    record.samples.fill(200);
    WriteSoundFile(path("t.snd"), record);
    const ToolResult r = Tool({"sound", "text", path("t.snd")});
    ASSERT_EQ(r.code, 0) << r.err;
    // The output is exactly SoundTableText of the stored samples, here 200 in every slot.
    EXPECT_EQ(r.out, SoundTableText(record.samples));

    // A missing input is a failure (1) whose message names the path.
    const ToolResult missing = Tool({"sound", "text", path("none.snd")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find(path("none.snd")), std::string::npos);
}

TEST_F(ToolSoundTest, FramesListTheUploadOfUpToFourTables) {
    SoundRecord a, b;
    a.samples.fill(1);
    b.samples.fill(2);
    WriteSoundFile(path("a.snd"), a);
    WriteSoundFile(path("b.snd"), b);
    const ToolResult r = Tool({"frames", "sound", path("a.snd"), path("b.snd")});
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    // There is one output line per upload message; only the first, second and last lines are
    // pinned to exact bytes.
    ASSERT_EQ(got.size(), SoundUploadMessages({a, b}).size());
    EXPECT_EQ(got.front(), "A3 8A 13");
    EXPECT_EQ(got[1], "A3 8A 00 CE 00 01 FB");
    EXPECT_EQ(got.back(), "A3 8A 05 00 08 01 3A");

    const std::string p = path("a.snd");
    // Five tables exceed the limit of four, and no tables at all is also a usage error (2); an
    // unreadable second file fails with 1 and is named.
    EXPECT_EQ(Tool({"frames", "sound", p, p, p, p, p}).code, 2);
    EXPECT_EQ(Tool({"frames", "sound"}).code, 2);
    const ToolResult missing = Tool({"frames", "sound", p, path("none.snd")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("none.snd"), std::string::npos);
}

}  // namespace
}  // namespace lumetra

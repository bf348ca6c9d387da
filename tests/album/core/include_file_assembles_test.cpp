// SPDX-License-Identifier: GPL-3.0-or-later
// The include file must assemble to the very image the upload sends: its directives are
// translated mechanically for the GNU 68HC11 assembler, linked at the area's start address
// and compared byte for byte.
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "album/core/include_file.h"
#include "album_test_sessions.h"
#include "common/core/file_error.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

// Looks for the program in each PATH folder, split on ':'. An unset PATH or empty entries find
// nothing, so the test is skipped rather than failed.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && fs::exists(fs::path(folder) / program)) return true;
    return false;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes past the inserted text. A replacement that contains the searched text is
    // therefore never matched again, and the loop ends.
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
}

// Dc.B and Dc.W become .byte and .word (MRI mode would align words), "X<tab>Equ<tab>N"
// becomes ".equ X, N", $FF becomes 0xFF; comments and the ORG line go, the linker places it.
std::string ForGnuAssembler(const std::string& include) {
    std::stringstream in(include);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        // The include file uses CRLF line ends. The carriage return is dropped so that only the
        // statement reaches the assembler.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Lines starting with '*' are the include file's comments. The ORG address is given to the
        // linker as -Ttext instead.
        if (line.starts_with("*") || line.starts_with("\tORG\t")) continue;
        if (const std::size_t equ = line.find("\tEqu\t"); equ != std::string::npos)
            line = ".equ " + line.substr(0, equ) + ", " + line.substr(equ + 5);
        ReplaceAll(line, "\tDc.B\t", "\t.byte\t");
        ReplaceAll(line, "\tDc.W\t", "\t.word\t");
        // $FF is the fill byte's spelling in the include file. It is rewritten into the 0x form
        // the GNU assembler reads.
        ReplaceAll(line, "$FF", "0xFF");
        out += line + "\n";
    }
    return out;
}

std::vector<std::uint8_t> Assemble(const testing::TempFolder& folder, const std::string& source,
                                   std::uint16_t start) {
    // Each call overwrites the same file names in the folder, so albums are assembled one after
    // another, never at once.
    std::ofstream(folder / "album.s") << source;
    // Every path opens a single quote here and closes it after the file name, so a folder
    // containing spaces stays one shell argument.
    const std::string dir = "'" + folder.path().string() + "/";
    char address[8];
    // Eight bytes hold "0x", four hex digits of the 16-bit start and the terminator.
    std::snprintf(address, sizeof address, "0x%04X", start);
    // Assembles the source, links its text section at the start address, then copies that section
    // out as a raw binary. All output goes to the log, which is shown only on failure.
    const std::string command = "(m68hc11-as -o " + dir + "album.o' " + dir + "album.s' && m68hc11-ld -Ttext=" +
                                address + " -o " + dir + "album.elf' " + dir +
                                "album.o' && m68hc11-objcopy -O binary -j .text " + dir + "album.elf' " + dir +
                                "album.bin') >" + dir + "log' 2>&1";
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << "assembling failed:\n" << ReadWholeFile(folder / "log", 1 << 16) << source;
        // An empty result also fails the size comparison in the test.
        return {};
    }
    const std::string bytes = ReadWholeFile(folder / "album.bin", 1 << 20);
    return {bytes.begin(), bytes.end()};
}

TEST(IncludeFileAssembles, ToTheImageInBothAreas) {
    for (const char* tool : {"m68hc11-as", "m68hc11-ld", "m68hc11-objcopy"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (Debian package binutils-m68hc1x)";

    using testing::PlainSession;
    using testing::SegmentCode;
    const SessionCodes withSpecials{SegmentCode(200, 0, 0x20), SegmentCode(200, 0, 0x40), SegmentCode(255, 1),
                                    SegmentCode(200, 0, 0x60), SegmentCode(63, 3)};
    const std::vector<std::vector<SessionCodes>> albums{
        {PlainSession(3)},
        {withSpecials, PlainSession(10)},
        {PlainSession(1), withSpecials, PlainSession(4), PlainSession(4), PlainSession(16)},  // raw 383
        {PlainSession(200), withSpecials},  // fill of many lines
    };
    testing::TempFolder folder;
    for (std::size_t a = 0; a < albums.size(); ++a) {
        for (UploadTarget target : {UploadTarget::Primary, UploadTarget::Utility}) {
            const bool utility = target == UploadTarget::Utility;
            SCOPED_TRACE("album " + std::to_string(a) + (utility ? " utility" : " primary"));
            const SessionImage image = BuildSessionImage(albums[a], target);
            const std::vector<std::uint8_t> built =
                Assemble(folder, ForGnuAssembler(IncludeFileText(albums[a], target)), image.startAddress);
            // The primary include text stops at the raw size, while the utility text adds fill and
            // trailer. Only those bytes are compared.
            const std::size_t compared = utility ? image.bytes.size() : image.rawSize;
            ASSERT_EQ(built.size(), compared);
            EXPECT_TRUE(std::equal(built.begin(), built.end(), image.bytes.begin()));
        }
    }
}

}  // namespace
}  // namespace lumetra

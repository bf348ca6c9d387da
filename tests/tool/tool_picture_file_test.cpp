// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-tool graph and the file it writes: the picture goes through the program's one
// writer, so special files, links, full disks, hard links, owners and odd names are handled
// as for every other file; sizes beyond what fits in memory are refused in words.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>

#include "common/core/file_calls.h"
#include "common/core/file_error.h"
#include "support/fifo.h"
#include "support/temp_folder.h"
#include "support/tiny_file_system.h"
#include "support/tool_result.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

using test::Tool;
using test::ToolResult;

// Sorted, so lists can be compared without depending on the order the directory returns.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The real tool under a shell's `ulimit` options: its exit code, and what it printed on
// either stream in `err`.
ToolResult ToolWithLimit(const std::string& limit, const std::vector<std::string>& args) {
    // exec makes the tool replace the shell, so it runs under the limit ulimit set; each argument
    // is quoted to stay one word.
    std::string line = "ulimit " + limit + " && exec '" + LUMETRA_TOOL + "'";
    for (const std::string& a : args) line += " '" + a + "'";
    // 2>&1 sends the error stream into the same pipe, so both streams end up in the err field of
    // the result.
    FILE* pipe = ::popen((line + " 2>&1").c_str(), "r");
    if (!pipe) return {-1, "", "popen failed"};
    std::string printed;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        printed.append(buffer, n);
    const int status = ::pclose(pipe);
    // A run ended by a signal is reported as 128 plus the signal number, as shells report it.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), "", printed};
}

class ToolPictureFileTest : public ::testing::Test {
protected:
    // Every test starts with a session S.LM2 in its own temporary folder.
    ToolPictureFileTest() { EXPECT_EQ(Tool({"new", "3", session()}).code, 0); }
    std::string session() const { return (folder / "S.LM2").string(); }
    ToolResult graph(const fs::path& out, const std::vector<std::string>& options = {}) const {
        std::vector<std::string> args{"graph", "-o", out.string()};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(session());
        return Tool(args);
    }
    // Reads at most 1 << 24 (16 MiB), enough for the pictures written here.
    std::string bytes(const fs::path& path) const { return ReadWholeFile(path, 1 << 24); }

    testing::TempFolder folder;
};

TEST_F(ToolPictureFileTest, AFifoOrALinkToADeviceIsRefusedAndLeftAsItWas) {
    const fs::path pipe = folder / "pipe.png";
    {
        // The FIFO stays open only inside this block; the tool must refuse it with exit 1 and its
        // name, not wait on it, and leave it a FIFO.
        testing::Fifo fifo(pipe);
        const ToolResult r = graph(pipe);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(pipe.string() + ": Not a regular file"), std::string::npos) << r.err;
        EXPECT_FALSE(fifo.someoneWaited());
        EXPECT_TRUE(fs::is_fifo(pipe));
    }
    // A device of the test's own, standing for /dev/null, which a link once turned into a file.
    const fs::path device = folder / "null";
    // When mknod fails the test is skipped, but the FIFO checks above have already run.
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "making a device needs root";
    // For each picture format, a symbolic link to the device must be refused, with the device and
    // the link left as they were.
    for (const char* extension : {".png", ".svg", ".pdf"}) {
        const fs::path link = folder / (std::string("device") + extension);
        fs::create_symlink(device, link);
        const ToolResult r = graph(link);
        EXPECT_EQ(r.code, 1) << extension;
        EXPECT_NE(r.err.find(link.string() + ": Not a regular file"), std::string::npos) << r.err;
        EXPECT_TRUE(fs::is_character_file(device)) << extension;
        EXPECT_TRUE(fs::is_symlink(link)) << extension;
    }
}

TEST_F(ToolPictureFileTest, OnAFullDiskTheOldPictureStaysAndTheToolSaysWhy) {
    const test::TinyFileSystem tiny(folder / "tiny");
    if (!tiny.mounted()) GTEST_SKIP() << "mounting a small file system needs root";
    const fs::path picture = folder / "tiny" / "g.png";
    // Before the disk is filled, a small picture is written, and its bytes are the baseline.
    ASSERT_EQ(graph(picture, {"--width", "400", "--height", "150"}).code, 0);
    const std::string before = bytes(picture);
    tiny.fill();
    for (const char* extension : {".png", ".svg", ".pdf"}) {
        // replace_extension works on a copy, so the targets are g.png, g.svg and g.pdf; the .png
        // pass tries to overwrite the existing picture.
        const fs::path target = fs::path(picture).replace_extension(extension);
        const ToolResult r = graph(target, {"--width", "900"});
        EXPECT_EQ(r.code, 1) << extension;
        EXPECT_NE(r.err.find(target.string() + ": No space left on device"), std::string::npos)
            << r.err;
    }
    EXPECT_EQ(bytes(picture), before);
    // Only the filler and the first picture may remain, so no partly written or temporary file may
    // be left on the full disk.
    EXPECT_EQ(Names(folder / "tiny"), (std::vector<std::string>{"filler", "g.png"}));
}

TEST_F(ToolPictureFileTest, AHardLinkedPictureIsRefusedAndKeepsBothNames) {
    const fs::path picture = folder / "g.svg";
    ASSERT_EQ(graph(picture).code, 0);
    // A second name makes the link count 2; the rewrite must be refused, that count must stay 2,
    // and the other name must still hold the old bytes.
    fs::create_hard_link(picture, folder / "other.svg");
    const std::string before = bytes(picture);
    const ToolResult r = graph(picture, {"--width", "900"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(kHardLinkedFileText), std::string::npos) << r.err;
    EXPECT_EQ(fs::hard_link_count(picture), 2u);
    EXPECT_EQ(bytes(folder / "other.svg"), before);
}

TEST_F(ToolPictureFileTest, RewritingAnotherUsersPictureKeepsItsOwnerAndMode) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody) GTEST_SKIP() << "needs root and the user 'nobody'";
    const fs::path picture = folder / "g.pdf";
    ASSERT_EQ(graph(picture).code, 0);
    // The picture written by root is handed to 'nobody' with mode 0640; rewriting it as root must
    // keep uid, gid and mode.
    ASSERT_EQ(::chown(picture.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chmod(picture.c_str(), 0640), 0);
    ASSERT_EQ(graph(picture, {"--width", "900"}).code, 0);
    struct stat info {};
    ASSERT_EQ(::stat(picture.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, nobody->pw_uid);
    EXPECT_EQ(info.st_gid, nobody->pw_gid);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(ToolPictureFileTest, ANameThatIsNotUtf8IsWrittenUnderItsOwnBytes) {
    // The literal is split because f is a hex digit: "\xe4fik" would read \xe4f as one escape. The
    // bytes \xe4 and \xff do not form UTF-8.
    const fs::path picture = folder /
                             "Gr\xe4"
                             "fik\xff.png";
    const ToolResult r = graph(picture);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"Gr\xe4"
                                                              "fik\xff.png",
                                                              "S.LM2"}));
    // A PNG file starts with one byte followed by the letters PNG, so bytes 1 to 3 show that a PNG
    // was written under the odd name.
    EXPECT_EQ(bytes(picture).substr(1, 3), "PNG");
}

TEST_F(ToolPictureFileTest, PicturesTooLargeForMemoryAreRefusedNamingTheLimit) {
    // Each size is just over 25 million pixels or far beyond it: 20000 x 1251 = 25 020 000 and
    // 5001 x 5000 = 25 005 000. g.png must never appear, while an SVG of exactly 5000 x 5000 = 25
    // 000 000 is accepted.
    for (const auto& [width, height] :
         {std::pair{"20000", "20000"}, {"20000", "1251"}, {"5001", "5000"}}) {
        SCOPED_TRACE(std::string(width) + " x " + height);
        const ToolResult r = graph(folder / "g.png", {"--width", width, "--height", height});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("25 million pixels at most"), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(folder / "g.png"));
    EXPECT_EQ(graph(folder / "g.svg", {"--width", "5000", "--height", "5000"}).code, 0);
}

// Qt ends the program when it may open no more files (a trap in GLib); the tool says so
// first.
TEST_F(ToolPictureFileTest, TooFewFileDescriptorsAreReportedInWords) {
    const ToolResult r =
        ToolWithLimit("-n 12", {"graph", "-o", (folder / "g.png").string(), session()});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("16 free file descriptors are needed"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(folder / "g.png"));
}

// Under a memory limit that lets the tool start but holds no image of 100 MB, the failure
// is one sentence, not a stream of painter warnings.
TEST_F(ToolPictureFileTest, APictureBeyondTheMemoryLimitIsReportedInWords) {
    // The limit is on address space, in KiB: 150000 KiB is about 146 MiB.
    const std::string limit = "-v 150000";  // KiB
    const fs::path picture = folder / "g.png";
    // A first run at the default size must succeed under the limit, or the test is skipped; it
    // also leaves the picture whose bytes must survive the failed run.
    if (ToolWithLimit(limit, {"graph", "-o", picture.string(), session()}).code != 0)
        GTEST_SKIP() << "this build of the tool does not start in 150 MB of address space";
    const std::string before = bytes(picture);
    // 5000 x 5000 pixels at four bytes each is 100 000 000 bytes, which cannot fit beside the tool
    // in this limit.
    const ToolResult r = ToolWithLimit(
        limit, {"graph", "-o", picture.string(), "--width", "5000", "--height", "5000", session()});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find(picture.string() +
                         ": there is not enough memory for a picture of 5000 x 5000 pixels"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("QPainter"), std::string::npos) << r.err;
    EXPECT_EQ(bytes(picture), before);
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-tool and the files around it: a FIFO never makes a command wait, output errors
// name the file, and as an ordinary user a read-only session is refused while the mode of a
// rewritten one is kept.
#include <filesystem>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "album/core/album_file.h"
#include "common/core/file_error.h"
#include "support/fifo.h"
#include "support/temp_folder.h"
#include "tool_commands.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

// Holds only the exit code and the error text; whatever a command prints to its output stream is
// dropped.
struct ToolResult {
    int code;
    std::string err;
};

// Runs the command in this process through RunTool with string streams, with no child process.
ToolResult Tool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunTool(args, out, err);
    return {code, err.str()};
}

class ToolFileSafetyTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (folder / name).string(); }
    testing::TempFolder folder;
};

TEST_F(ToolFileSafetyTest, EveryCommandRefusesAFifoWithoutWaiting) {
    ASSERT_EQ(Tool({"new", "3", path("Good.LM2")}).code, 0);
    const std::string pipe = path("pipe");
    // The album lists the FIFO's path and a good session, so "frames album" meets the FIFO only
    // through the album's list.
    WriteAlbum(path("Pipe.LA2"), {pipe, path("Good.LM2")});
    const std::vector<std::vector<std::string>> commands = {
        {"show", pipe},
        {"show", "--json", pipe},
        {"recode", pipe},
        {"image", "-o", path("out.bin"), pipe},
        {"inc", "-o", path("out.inc"), pipe},
        {"frames", "album", path("Pipe.LA2")},
        {"frames", "firmware", "--code", pipe},
        {"frames", "sound", pipe},
        {"sound", "text", pipe},
        {"srec", "-o", path("srec"), pipe},
        {"print", "-o", path("out.pdf"), pipe},
    };
    // Each command gets a new FIFO at the same path, which is removed afterwards, so every command
    // is checked against a FIFO of its own.
    for (const auto& command : commands) {
        // Every command above has at least two words, so command[1] exists.
        SCOPED_TRACE(command[0] + " " + command[1]);
        testing::Fifo fifo(pipe);
        const ToolResult r = Tool(command);
        EXPECT_NE(r.code, 0);
        EXPECT_FALSE(fifo.someoneWaited());
        EXPECT_NE(r.err.find("Not a regular file"), std::string::npos) << r.err;
        fs::remove(pipe);
    }
}

TEST_F(ToolFileSafetyTest, OutputErrorsNameTheFile) {
    ASSERT_EQ(Tool({"new", "3", path("Good.LM2")}).code, 0);
    // The output sits in a folder that does not exist, so opening it fails; the error must start
    // with that path followed by the system's message.
    for (const char* command : {"image", "inc"}) {
        const std::string out = path("missing/out.x");
        const ToolResult r = Tool({command, "-o", out, path("Good.LM2")});
        EXPECT_EQ(r.code, 1) << command;
        EXPECT_NE(r.err.find(out + ": No such file or directory"), std::string::npos)
            << command << ": " << r.err;
    }
}

// Runs lumetra-tool as the user 'nobody', as an ordinary user would.
int ToolAsNobody(const std::vector<std::string>& args) {
    // setpriv sets the real and effective user and group to 65534 and clears the supplementary
    // groups, then runs the built tool with the given arguments.
    std::vector<std::string> line = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                                     LUMETRA_TOOL};
    line.insert(line.end(), args.begin(), args.end());
    // argv points into the strings of line, so line must stay alive until execvp; the list ends
    // with nullptr as execvp requires.
    std::vector<char*> argv;
    for (std::string& word : line) argv.push_back(word.data());
    argv.push_back(nullptr);
    // In the child, execvp only returns on failure, and _exit(127) then makes the parent see a
    // failed run.
    const pid_t child = fork();
    if (child == 0) {
        execvp("setpriv", argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which matches no exit code a case expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ToolFileSafetyTest, AsAnOrdinaryUserReadOnlyFilesAreRefusedAndModesKept) {
    const passwd* nobody = ::getpwnam("nobody");
    // The test is skipped unless it runs as root and 'nobody' has uid 65534, the number given to
    // setpriv, and a --version run through setpriv succeeds.
    if (::geteuid() != 0 || !nobody || nobody->pw_uid != 65534 || ToolAsNobody({"--version"}) != 0)
        GTEST_SKIP() << "needs root, the user 'nobody' and setpriv";
    // The folder is made writable by everyone, so 'nobody' can create files beside the session.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);  // a shared folder
    const struct {
        const char* name;
        mode_t mode;
        bool theirs;  // owned by nobody, else by root
        bool refused;
    } cases[] = {
        {"ReadOnly.LM2", 0444, true, true},
        {"Group.LM2", 0640, true, false},
        {"Private.LM2", 0600, true, false},
        {"Roots.LM2", 0644, false, true},  // another user's file in a shared folder
    };
    // Each case makes a session as root, hands it to 'nobody' when theirs is set, sets its mode,
    // and runs recode as 'nobody'. A refused case must exit with 1 and an accepted one with 0; in
    // both, mode, owner and bytes must match what they were before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Tool({"new", "4", path(c.name)}).code, 0);
        if (c.theirs) {
            ASSERT_EQ(::chown(path(c.name).c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        }
        ASSERT_EQ(::chmod(path(c.name).c_str(), c.mode), 0);
        const std::string before = ReadWholeFile(path(c.name), 1 << 20);
        EXPECT_EQ(ToolAsNobody({"recode", path(c.name)}), c.refused ? 1 : 0);
        struct stat info {};
        ASSERT_EQ(::stat(path(c.name).c_str(), &info), 0);
        // Masking with 07777 drops the file-type bits and keeps the permission, setuid, setgid and
        // sticky bits, so the mode compares directly with the case's value.
        EXPECT_EQ(info.st_mode & 07777, c.mode);
        EXPECT_EQ(info.st_uid, c.theirs ? nobody->pw_uid : 0u);
        EXPECT_EQ(ReadWholeFile(path(c.name), 1 << 20), before);
    }
}

}  // namespace
}  // namespace lumetra

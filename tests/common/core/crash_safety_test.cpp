// SPDX-License-Identifier: GPL-3.0-or-later
// A rewrite killed at any moment leaves the old file or the new one, byte for byte, never a
// mix: a child process rewrites a target for ever, switching between two contents through
// one of the program's write paths, and is killed with SIGKILL at many points.
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "album/core/album_file.h"
#include "common/core/file_error.h"
#include "session/core/legacy_session.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "support/numbered_session.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

constexpr int kKillsPerKind = 60;

std::vector<SegmentRecord> Session(int count, float frequency) {
    return test::NumberedSession(count, [&](SegmentRecord& r) { r.Ch1FreqStart = frequency; });
}

std::vector<std::string> Album(const char* folder) {
    std::vector<std::string> paths;
    for (int i = 0; i < kMaxAlbumSessions; ++i)
        paths.push_back(std::string(folder) + "/Session " + std::to_string(i) + ".LM2");
    return paths;
}

// Old sessions of 35-byte records with a pattern of their own.
std::string OldSession(int records, std::uint8_t seed) {
    std::string bytes(static_cast<std::size_t>(records) * 35, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + seed) % 100);
    return bytes;
}

struct Kind {
    const char* name;
    const char* target;
    // What the target may hold: its content before the first rewrite, then either one.
    std::string a, b;
    // The program's reader accepts the file.
    bool (*opens)(const fs::path&);
};

class CrashSafetyTest : public ::testing::Test {
protected:
    CrashSafetyTest()
        : dir(fs::temp_directory_path() / ("lumetra-crash-" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
        WriteSession(dir / "a.LM2", Session(1600, 4.0f));
        WriteSession(dir / "b.LM2", Session(1200, 12.5f));
        WriteAlbum(dir / "a.LA2", Album("/one"));
        WriteAlbum(dir / "b.LA2", Album("/another/folder"));
        WriteFileAtomic(dir / "a.lmo", OldSession(1600, 1));
        WriteFileAtomic(dir / "b.lmo", OldSession(900, 2));
    }
    ~CrashSafetyTest() override { fs::remove_all(dir); }

    std::string read(const fs::path& path) { return ReadWholeFile(path, 1 << 24); }

    // Kills the child `kKillsPerKind` times at spread-out moments; after each kill the
    // target holds one of the two contents whole and opens.
    void killAndCheck(const Kind& kind) {
        const fs::path target = dir / kind.target;
        std::mt19937 random(12345);
        for (int k = 0; k < kKillsPerKind; ++k) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                execl(LUMETRA_REWRITE_CHILD, LUMETRA_REWRITE_CHILD, kind.name, dir.c_str(), nullptr);
                _exit(127);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 30000));
            ASSERT_EQ(kill(child, SIGKILL), 0);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status)) << kind.name << ": the child ended by itself, status " << status;
            const std::string now = read(target);
            ASSERT_TRUE(now == kind.a || now == kind.b)
                << kind.name << ": kill " << k << " left " << now.size() << " bytes of neither content";
            ASSERT_TRUE(kind.opens(target)) << kind.name << ": kill " << k;
        }
    }

    fs::path dir;
};

bool SessionOpens(const fs::path& path) { return !ReadSession(path).empty(); }
bool AlbumOpens(const fs::path& path) { return ReadAlbum(path).paths.size() == kMaxAlbumSessions; }

TEST_F(CrashSafetyTest, EveryKindOfRewriteLeavesTheOldOrTheNewFile) {
    const std::string sessionA = read(dir / "a.LM2"), sessionB = read(dir / "b.LM2");
    const Kind kinds[] = {
        {"structure", "target.LM2", sessionA, sessionB, SessionOpens},
        {"saveas", "target.LM2", sessionA, sessionB, SessionOpens},
        {"album", "target.LA2", read(dir / "a.LA2"), read(dir / "b.LA2"), AlbumOpens},
        {"conversion", "target.Lm2", EncodeSession(ConvertOldSession(read(dir / "a.lmo"))),
         EncodeSession(ConvertOldSession(read(dir / "b.lmo"))), SessionOpens},
    };
    for (const Kind& kind : kinds) {
        WriteFileAtomic(dir / kind.target, kind.a);
        killAndCheck(kind);
    }
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The real lumetra-tool as a child process, its standard output read through a pipe, so a
// test can signal it as a user would.
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Spawns LUMETRA_TOOL with the given arguments, its standard output going into a pipe whose read
// end the object keeps. The test reads that output with waitForOutput, sends signals, and collects
// the status with waitForExit, which also drains the pipe. The destructor kills and reaps a
// process still running.
extern "C" char** environ;

namespace lumetra::test {

class ToolProcess {
public:
    explicit ToolProcess(const std::vector<std::string>& args) {
        int out[2];
        // If the pipe cannot be made, pid_ and out_ stay -1, so started() reports false.
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        // The child's standard output is the pipe's write end, and the child drops the read end;
        // with the parent's write end closed below, reads see end of file once the child exits.
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> all{LUMETRA_TOOL};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        // A failed spawn leaves pid_ at -1, so the destructor sends no signal.
        if (posix_spawn(&pid_, LUMETRA_TOOL, &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        out_ = out[0];
    }
    ~ToolProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }
    bool started() const { return pid_ > 0; }
    void signal(int number) const { ::kill(pid_, number); }
    // Reads standard output until `text` shows or `limit` passes.
    bool waitForOutput(const std::string& text, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (output.find(text) == std::string::npos && std::chrono::steady_clock::now() < end) {
            pollfd p{out_, POLLIN, 0};
            // Each round waits at most 100 ms, so the deadline is checked even while the tool
            // prints nothing.
            if (::poll(&p, 1, 100) <= 0) continue;
            char buffer[256];
            const ssize_t n = ::read(out_, buffer, sizeof buffer);
            // End of file or a read error ends the wait early.
            if (n <= 0) break;
            output.append(buffer, static_cast<std::size_t>(n));
        }
        return output.find(text) != std::string::npos;
    }
    // What the ended program left in the pipe.
    void readToEnd() {
        char buffer[256];
        for (ssize_t n; (n = ::read(out_, buffer, sizeof buffer)) > 0;)
            output.append(buffer, static_cast<std::size_t>(n));
    }
    // The exit code once the program ended within `limit`, else nullopt.
    std::optional<int> waitForExit(std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                // Clearing pid_ keeps the destructor from killing or waiting for a process already
                // reaped.
                pid_ = -1;
                readToEnd();
                // A death by signal is reported as 128 plus the signal number, as shells do:
                // SIGTERM (15) gives 143.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }

    std::string output;

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

}  // namespace lumetra::test

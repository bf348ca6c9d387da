// SPDX-License-Identifier: GPL-3.0-or-later
// A FIFO for the tests that check no reader waits on one. Should a reader wait after all,
// the FIFO opens its write end after a few seconds and closes it again, so the test fails
// instead of hanging.
#pragma once

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace lumetra::testing {

class Fifo {
public:
    explicit Fifo(std::filesystem::path path) : path_(std::move(path)) {
        if (::mkfifo(path_.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
        rescuer_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            // Generous for a loaded machine: a reader that refuses does so at once.
            while (!done_) {
                if (changed_.wait_for(lock, std::chrono::seconds(10)) == std::cv_status::timeout) {
                    // A waiting reader holds the read end, so this opens and lets it go on.
                    const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0) ::close(fd);
                    waited_ = waited_ || fd >= 0;
                }
            }
        });
    }
    ~Fifo() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        changed_.notify_all();
        rescuer_.join();
    }
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A reader opened the FIFO and waited for a writer.
    bool someoneWaited() {
        std::lock_guard lock(mutex_);
        return waited_;
    }

private:
    std::filesystem::path path_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool done_ = false;
    bool waited_ = false;
    std::thread rescuer_;
};

}  // namespace lumetra::testing

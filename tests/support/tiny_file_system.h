// SPDX-License-Identifier: GPL-3.0-or-later
// A file system of 64 KiB mounted for a test when it runs as root, for the full-disk cases.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace lumetra::test {

class TinyFileSystem {
public:
    explicit TinyFileSystem(const std::filesystem::path& where) : where_(where) {
        std::filesystem::create_directories(where);
        mounted_ = ::geteuid() == 0 && ::mount("tmpfs", where_.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~TinyFileSystem() {
        if (mounted_) ::umount(where_.c_str());
    }
    TinyFileSystem(const TinyFileSystem&) = delete;
    TinyFileSystem& operator=(const TinyFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    // Takes the rest of the space with a file of this name, so the next new file fails.
    void fill(const char* name = "filler") const {
        std::ofstream out(where_ / name, std::ios::binary);
        const std::string block(1024, 'x');
        while (out.write(block.data(), std::streamsize(block.size())) && out.flush()) {
        }
    }

private:
    std::filesystem::path where_;
    bool mounted_ = false;
};

}  // namespace lumetra::test

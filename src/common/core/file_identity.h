// SPDX-License-Identifier: GPL-3.0-or-later
// What tells one version of a file from another: which file it is (device and inode) and
// its size and modification time. A file another program replaced or changed has another.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace lumetra {

struct FileIdentity {
    std::uintmax_t device = 0;
    std::uintmax_t inode = 0;
    std::uintmax_t size = 0;
    std::int64_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The file the path names now; nullopt when there is none.
std::optional<FileIdentity> IdentityOfPath(const std::filesystem::path& path);
// The file open on `fd`; nullopt when it cannot be asked.
std::optional<FileIdentity> IdentityOfOpenFile(int fd);

}  // namespace lumetra

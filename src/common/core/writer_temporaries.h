// SPDX-License-Identifier: GPL-3.0-or-later
// The atomic writer's temporary files: the form of their names, and removing those a killed
// writer left behind. A writer never takes more than moments over one, so a temporary is
// stale once it is older than that, or at once where no writer can be at work.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace lumetra {

// The names are ".lm-", ten letters or digits, ".tmp": short, so that a target name of the
// longest legal length still has a temporary beside it; fixed, so that one a killed writer
// left can be known again.
inline constexpr std::string_view kWriterTemporaryStart = ".lm-";
inline constexpr std::string_view kWriterTemporaryEnd = ".tmp";
inline constexpr std::string_view kWriterTemporaryLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
inline constexpr std::size_t kWriterTemporaryLength = 10;  // letters between start and end

// True for a name of the form the atomic writer gives its temporaries.
bool IsWriterTemporaryName(std::string_view name);

// Removes from `folder` the writer's temporaries that are regular files of this user, last
// written at least `minimumAge` ago; links, folders and other users' files stay. Returns how
// many went. Errors (a folder that cannot be listed) remove nothing more and are not reported:
// the files are litter, not data.
int RemoveStaleTemporaries(const std::filesystem::path& folder, std::chrono::seconds minimumAge);

}  // namespace lumetra

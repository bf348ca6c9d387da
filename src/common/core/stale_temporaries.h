// The atomic writer's temporary files (writer_temporary_name.h) that a killed
// writer left behind. A writer never takes more than moments over one, so a temporary is
// stale once it is older than that, or at once where no writer can be at work.
#pragma once

#include <chrono>
#include <filesystem>
#include <string_view>

namespace lumetra {

// True for a name of the form the atomic writer gives its temporaries.
bool IsWriterTemporaryName(std::string_view name);

// Removes from `folder` the writer's temporaries that are regular files of this user, last
// written at least `minimumAge` ago; links, folders and other users' files stay. Returns how
// many went. Errors (a folder that cannot be listed) remove nothing more and are not reported:
// the files are litter, not data.
int RemoveStaleTemporaries(const std::filesystem::path& folder, std::chrono::seconds minimumAge);

}  // namespace lumetra

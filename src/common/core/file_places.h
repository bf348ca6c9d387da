// SPDX-License-Identifier: GPL-3.0-or-later
// The places the file window's drive list offers: where a user keeps files, not every file
// system the computer has mounted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumetra {

// Whether a mounted file system with this root holds a user's files: a drive letter ("C:/"),
// or media mounted under /media, /run/media, /mnt or /Volumes. The system's own mounts
// (/, /proc, /sys, /run, /boot, /snap ...) are not.
bool IsUserVolume(std::string_view root);

// The drive list, each place once and in this order: the user's home, the program's home
// folder, the user volumes among `mountedRoots`, and the folder in use. Empty entries are left out.
std::vector<std::string> UserPlaces(const std::string& userHome, const std::string& programHome,
                                    const std::vector<std::string>& mountedRoots,
                                    const std::string& folderInUse);

// The place that holds `folder`: the index of the longest entry of `places` that is `folder`
// or one of its parents; -1 when none is. Paths use "/".
int PlaceOf(const std::vector<std::string>& places, const std::string& folder);

}  // namespace lumetra

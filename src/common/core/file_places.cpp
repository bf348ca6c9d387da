// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_places.h"

#include <algorithm>
#include <cctype>

namespace lumetra {
namespace {

bool StartsWith(std::string_view text, std::string_view start) {
    // substr clamps to the text's length, so text shorter than start simply fails to match.
    return text.substr(0, start.size()) == start;
}

std::string WithoutTrailingSlash(std::string path) {
    // Strips trailing slashes but keeps the root "/" and a drive root such as "C:/"; "/data//"
    // becomes "/data".
    while (path.size() > 1 && path.back() == '/' && !(path.size() == 3 && path[1] == ':'))
        path.pop_back();
    return path;
}

}  // namespace

bool IsUserVolume(std::string_view root) {
    // Any letter followed by a colon counts as a drive, with or without a slash after it.
    if (root.size() >= 2 && std::isalpha(static_cast<unsigned char>(root[0])) && root[1] == ':')
        return true;
    for (std::string_view media : {"/media/", "/run/media/", "/mnt/", "/Volumes/"})
        if (StartsWith(root, media) && root.size() > media.size()) return true;
    return false;
}

std::vector<std::string> UserPlaces(const std::string& userHome, const std::string& programHome,
                                    const std::vector<std::string>& mountedRoots,
                                    const std::string& folderInUse) {
    std::vector<std::string> places;
    // Empty paths and paths already listed after trimming are skipped, so the first occurrence
    // fixes a place's position.
    const auto add = [&places](const std::string& path) {
        if (path.empty()) return;
        const std::string place = WithoutTrailingSlash(path);
        if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(place);
    };
    add(userHome);
    add(programHome);
    for (const std::string& root : mountedRoots)
        if (IsUserVolume(root)) add(root);
    add(folderInUse);
    return places;
}

int PlaceOf(const std::vector<std::string>& places, const std::string& folder) {
    int best = -1;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const std::string& place = places[i];
        // The match must end on a slash: "/data" holds "/data/x" but not "/database", while a
        // place ending in '/' such as "/" or "C:/" holds anything that starts with it. `folder` is
        // not trimmed first.
        const bool holds =
            folder == place ||
            (StartsWith(folder, place) && (place.back() == '/' || folder[place.size()] == '/'));
        // Only a strictly longer match replaces the best, so on a tie the earlier entry is kept.
        if (holds && (best < 0 || place.size() > bestLength)) {
            best = static_cast<int>(i);
            bestLength = place.size();
        }
    }
    return best;
}

}  // namespace lumetra

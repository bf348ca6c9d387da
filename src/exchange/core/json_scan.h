// SPDX-License-Identifier: GPL-3.0-or-later
// What a JSON parser reads past without a word, found in the text of a session: keys that
// stand twice in one object (a parser keeps the last, so a second "Segments" or "PitchStart"
// would overwrite the first; the session reader refuses them, as the CSV reader refuses a
// column named twice), and values written as -0, which a parser reads as 0.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumetra {

struct RepeatedKey {
    std::string key;     // as decoded, escapes resolved
    std::size_t offset;  // of the second one's opening quote
};

struct SessionJsonScan {
    std::optional<RepeatedKey> repeated;  // the first key repeated in its object
    // Each -0 in a segment: the segment's number in "Segments" (from 1) and its key.
    std::vector<std::pair<int, std::string>> negativeZeros;
};

// For a text that parses as JSON.
SessionJsonScan ScanSessionJson(std::string_view json);

}  // namespace lumetra

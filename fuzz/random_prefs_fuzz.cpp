// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as "RndmPref.da2": a file that decodes encodes to 66 bytes that decode to the
// same preferences.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "editor/core/random_prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<lumetra::RandomPrefs> prefs = lumetra::DecodeRandomPrefs(bytes);
    if (!prefs) return 0;
    const std::string encoded = lumetra::EncodeRandomPrefs(*prefs);
    const std::optional<lumetra::RandomPrefs> again = lumetra::DecodeRandomPrefs(encoded);
    if (!again || lumetra::EncodeRandomPrefs(*again) != encoded) std::abort();
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Any text as the settings file: reading clamps every setting into its range, so once the
// program has written a file, reading and writing it again must give the same file. (The
// first write may still differ: a setting left at its start-up value is read back changed.)
// Text found damaged changes nothing, and what the program writes is never found damaged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/core/config_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const lumetra::ScreenTwips screen{15360, 11520};
    for (char sep : {'.', ','}) {
        lumetra::AppConfig config = lumetra::BuiltInConfig(sep);
        if (lumetra::ReadConfigText(text, screen, config) == lumetra::ConfigRead::Damaged &&
            lumetra::WriteConfigText(config) !=
                lumetra::WriteConfigText(lumetra::BuiltInConfig(sep)))
            std::abort();
        lumetra::AppConfig second = lumetra::BuiltInConfig(sep);
        if (lumetra::ReadConfigText(lumetra::WriteConfigText(config), screen, second) !=
            lumetra::ConfigRead::Read)
            std::abort();
        const std::string written = lumetra::WriteConfigText(second);
        lumetra::AppConfig third = lumetra::BuiltInConfig(sep);
        lumetra::ReadConfigText(written, screen, third);
        if (lumetra::WriteConfigText(third) != written) std::abort();
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Any text typed into a number or time field: cleaning is stable, a normalised time reads
// back as itself, and the slider's reading stays within its range and shows as a time on
// the half-second grid next to it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/core/number_text.h"
#include "common/core/time_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (char sep : {'.', ','}) {
        const std::string clean = lumetra::CleanNumberText(text, sep);
        if (lumetra::CleanNumberText(clean, sep) != clean) std::abort();
        (void)lumetra::ParseNumber(text, sep);
        (void)lumetra::LeadingNumber(text);

        const std::string time = lumetra::NormalizeTimeText(text, sep);
        if (lumetra::NormalizeTimeText(time, sep) != time) std::abort();
        const lumetra::TimeReading reading = lumetra::ReadTimeForSlider(text, sep);
        if (reading.tenths < lumetra::kMinTimeTenths || reading.tenths > lumetra::kMaxTimeTenths) std::abort();
        const std::string shown = lumetra::TimeTextFromTenths(reading.tenths, sep);
        const int back = lumetra::ReadTimeForSlider(shown, sep).tenths;
        if (back % 5 != 0 || back > reading.tenths || reading.tenths - back > 4) std::abort();
    }
    return 0;
}

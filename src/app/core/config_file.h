// SPDX-License-Identifier: GPL-3.0-or-later
// The program's settings file "Lumetra.In2": what it holds, how it is read back with
// its clamps, and how it is written at exit or as the first-run default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "print/core/printer_font.h"
#include "run/core/run_state.h"
#include "special/core/special_defaults.h"

namespace lumetra {

inline constexpr const char* kConfigFileName = "Lumetra.In2";

// Where the window was left and what it showed.
struct WindowSettings {
    float top = 0;  // twips
    float left = 0;
    bool viewBufferCode = false;
    std::int16_t visibleRows = 7;
};

// The link to the device: its port slot, the timer's pace, and whether the sensor data is shown
// and passed on.
struct LinkSettings {
    std::int32_t commPort = 0;
    bool viewSensorData = false;
    std::int32_t transferRate = 1;
    std::int16_t forwardSensorData = 0;
};

// Everything the file holds, one slice for each part of the program that uses it.
struct AppConfig {
    WindowSettings window;
    LinkSettings link;
    RepeatSettings run{false, 2};
    SpecialSegmentDefaults special;
    PrinterFontSetting printerFont;
};

// The values the program runs with before any file is read; captions use the separator.
AppConfig BuiltInConfig(char decimalSep);

struct ScreenTwips {
    double width = 0;
    double height = 0;
};

enum class ConfigRead { Read, Damaged };

// Reads items in file order into `config`, clamping as it goes. An item that does not
// hold its type is skipped; a file that ends at a line break before its last item leaves the
// later settings as they were. Text that is no settings file (empty, holding control bytes,
// not beginning with the port number, or stopping within a line) is Damaged and changes
// nothing.
ConfigRead ReadConfigText(std::string_view text, const ScreenTwips& screen, AppConfig& config);

// The file as written at exit, one setting per line.
std::string WriteConfigText(const AppConfig& config);
// The file written when none exists: the same items grouped as first-run defaults.
std::string DefaultConfigText(const AppConfig& config);

}  // namespace lumetra

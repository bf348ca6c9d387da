// The program's settings file "Lumetra.In2": what it holds, how it is read back with
// its clamps, and how it is written at exit or as the first-run default.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumetra {

inline constexpr const char* kConfigFileName = "Lumetra.In2";

struct PrinterFontSetting {
    std::string name;
    float size = 10;
    bool bold = false;
    bool italic = false;
    double listPosition = 0;  // position of the font in the print setup's font list
};

// A supplemental value kept as a default: its check box and its caption text.
struct SpecialDefault {
    std::int16_t checked = 0;
    std::string caption;
};

struct AppConfig {
    std::int32_t commPort = 0;
    float windowTop = 0;  // twips
    float windowLeft = 0;
    bool viewBufferCode = false;
    bool viewSensorData = false;
    std::int16_t visibleRows = 7;
    std::int32_t transferRate = 1;
    std::int32_t repeatDelay = 2;
    bool noRepeat = false;
    std::array<std::uint8_t, 24> biofeedback{};
    std::array<SpecialDefault, 6> specialDefaults{};
    std::int16_t forwardSensorData = 0;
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

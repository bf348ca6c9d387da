// SPDX-License-Identifier: GPL-3.0-or-later
// The diagnostic log "Lumetra_LOG.LML": switched on and off by the user, it records the
// consistency problems the program corrects on its own. Each report also starts the
// window's colour flash.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "number_text.h"

namespace lumetra {

inline constexpr const char* kLogFileName = "Lumetra_LOG.LML";

// After the program corrects something on its own, the main window's background steps
// through red, green and blue once, half a second a step, so the user notices.
inline constexpr std::uint32_t kButtonFaceColour = 0x8000000F;  // system colour code

struct FlashState {
    bool active = false;
    float stepTime = 0;    // seconds since midnight of the last step
    std::uint32_t colour = kButtonFaceColour;
};

// One timer tick at `now` (seconds since midnight). Returns true when the colour changed.
bool AdvanceColourFlash(FlashState& state, float now);

class LogClock {
public:
    virtual ~LogClock() = default;
    virtual std::string dateText() const = 0;
    virtual float secondsSinceMidnight() const = 0;
};

// What the separator test saw, for the log's header when the test was ambiguous.
struct SeparatorReport {
    DecimalSeparators separators;
    std::optional<float> dotText;    // the computer's conversion of "3.54"
    std::optional<float> commaText;  // and of "3,54"
};

// A number as the log prints it: a blank or "-" before it and a blank after it.
std::string LogNumber(float value, char decimalSep);

class LogFile {
public:
    LogFile(std::filesystem::path path, const LogClock& clock);
    ~LogFile();

    bool isOn() const { return file_ != nullptr; }
    // Creates the file anew and writes its header. Throws FileError.
    void switchOn(const SeparatorReport& report);
    void switchOff();

    // One line with the context, the finding and the time of day while logging
    // is on; in every case it marks that a report happened.
    void report(std::string_view context, std::string_view message);
    bool reportFlag() const { return flash_.active; }
    float reportTime() const { return flash_.stepTime; }
    // The window's colour flash that each report starts; the main timer advances it.
    FlashState& flash() { return flash_; }

private:
    void writeLine(const std::string& line);
    std::string dateLine() const;

    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::filesystem::path path_;
    const LogClock& clock_;
    std::unique_ptr<std::FILE, Closer> file_;
    char numberSep_ = '.';
    FlashState flash_;
};

}  // namespace lumetra

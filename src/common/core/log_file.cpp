// SPDX-License-Identifier: GPL-3.0-or-later
#include "log_file.h"

#include <cerrno>
#include <cmath>

#include "file_error.h"
#include "number_text.h"

namespace lumetra {

// A sign column of '-' or a space, the magnitude, then a space after it.
std::string LogNumber(float value, char decimalSep) {
    std::string text(1, value < 0 ? '-' : ' ');
    text += FormatSingle(std::fabs(value), decimalSep);
    text += ' ';
    return text;
}

LogFile::LogFile(std::filesystem::path path, const LogClock& clock)
    : path_(std::move(path)), clock_(clock) {}

LogFile::~LogFile() = default;

void LogFile::writeLine(const std::string& line) {
    if (!file_) return;
    // Lines end in CR LF and are flushed one by one, so each is handed to the system before the
    // next is written.
    std::string out = line + "\r\n";
    std::fwrite(out.data(), 1, out.size(), file_.get());
    std::fflush(file_.get());
}

std::string LogFile::dateLine() const {
    // The time stands in the print zone after the date, zones being 14 columns wide.
    std::string line = clock_.dateText();
    // Pads to the next multiple of 14, never by zero: a 10-character date gets 4 spaces, a
    // 14-character one gets 14.
    line.append(14 - line.size() % 14, ' ');
    return line + LogNumber(clock_.secondsSinceMidnight(), numberSep_) + "=";
}

void LogFile::switchOn(const SeparatorReport& report) {
    // Any open log is closed before the file is removed, so each switch-on starts a new file.
    file_.reset();
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    file_.reset(std::fopen(path_.string().c_str(), "wb"));
    if (!file_) throw FileError(SystemErrorText(errno));
    // Anything but ',' logs with '.', including the '*' of a test that found neither separator.
    numberSep_ = report.separators.decimal == ',' ? ',' : '.';
    writeLine("Lumetra log file");
    writeLine(dateLine());
    // When neither separator was found, the log records what each form converted to, with 0 for a
    // failed conversion.
    switch (report.separators.testResult) {
        case 1: writeLine("Using <.> as decimal separator"); break;
        case 2: writeLine("Using <,> as decimal separator"); break;
        default:
            writeLine("Ambiguous test results...");
            writeLine("3.54 ... CSng " + LogNumber(report.dotText.value_or(0), numberSep_));
            writeLine("3,54 ... CSng " + LogNumber(report.commaText.value_or(0), numberSep_));
    }
}

void LogFile::switchOff() {
    if (!file_) return;
    writeLine("End Lumetra log file");
    writeLine(dateLine());
    file_.reset();
}

// The flash starts even while logging is off.
void LogFile::report(std::string_view context, std::string_view message) {
    float now = clock_.secondsSinceMidnight();
    if (file_)
        writeLine(std::string(context) + std::string(message) + LogNumber(now, numberSep_));
    flash_.active = true;
    // Setting stepTime a second back makes the next tick step at once, since now > (now - 1) +
    // 0.5.
    flash_.stepTime = now - 1;
}

bool AdvanceColourFlash(FlashState& s, float now) {
    if (!s.active || !(now > s.stepTime + 0.5f)) return false;
    s.stepTime = now;
    switch (s.colour) {
        case kButtonFaceColour: s.colour = 0x0000FF; break;
        case 0x0000FF: s.colour = 0x00FF00; break;
        case 0x00FF00: s.colour = 0xFF0000; break;
        default:
            s.colour = kButtonFaceColour;
            s.active = false;
    }
    return true;
}

}  // namespace lumetra

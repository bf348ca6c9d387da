// SPDX-License-Identifier: GPL-3.0-or-later
// What the session check found: a severity, a stable code scripts can filter on, the
// segments concerned, a one-line message, the numbers behind it and, where one applies, a
// fix the window can make as one edit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "session/core/session_change.h"

namespace lumetra {

enum class Severity : std::uint8_t { Error, Warning, Note };

enum class FindingCode : std::uint8_t {
    // Errors
    PairBroken,
    TwoBiofeedback,
    TwoSupplemental,
    LastNotRegular,
    ValueRange,
    BytesStale,
    LengthPartial,
    ImageTooLarge,
    AlbumTooLarge,
    // Warnings
    TimeCut,
    FrequencyPrecision,
    AbruptFrequency,
    AbruptBrightness,
    FlickerBand,
    TooLong,
    // Notes
    TotalTime,
    ImageSize,
    AlbumFits,
};

// "pair-broken", "time-cut", ...
const char* CodeName(FindingCode code);
Severity SeverityOf(FindingCode code);
// "error", "warning", "note".
const char* SeverityName(Severity severity);

struct Finding {
    FindingCode code{};
    Severity severity{};
    int first = 0;  // segments first to last (1-based); 0 when the finding is about the whole
    int last = 0;
    std::string message;
    std::vector<std::pair<std::string, double>> values;  // named numbers behind the message
    // The suggested fix: its caption, and either records to write in place or records to
    // remove (a structure fix). No caption: no fix.
    std::string fixCaption;
    std::vector<RecordEdit> fixEdits;
    std::vector<int> fixRemoves;

    bool hasFix() const { return !fixCaption.empty(); }
};

struct Tally {
    int errors = 0;
    int warnings = 0;
    int notes = 0;
};
Tally TallyOf(const std::vector<Finding>& findings);

// "3", "3-4", or "-" for none.
std::string SegmentsText(const Finding& finding);

}  // namespace lumetra

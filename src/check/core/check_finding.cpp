// SPDX-License-Identifier: GPL-3.0-or-later
#include "check_finding.h"

#include <string>

namespace lumetra {

const char* CodeName(FindingCode code) {
    // These names are stable strings for scripts to filter on. A value outside the enumeration
    // gives "".
    switch (code) {
        case FindingCode::PairBroken:
            return "pair-broken";
        case FindingCode::TwoBiofeedback:
            return "two-biofeedback";
        case FindingCode::TwoSupplemental:
            return "two-supplemental";
        case FindingCode::LastNotRegular:
            return "last-not-regular";
        case FindingCode::ValueRange:
            return "value-range";
        case FindingCode::BytesStale:
            return "bytes-stale";
        case FindingCode::LengthPartial:
            return "length-partial";
        case FindingCode::ImageTooLarge:
            return "image-too-large";
        case FindingCode::AlbumTooLarge:
            return "album-too-large";
        case FindingCode::TimeCut:
            return "time-cut";
        case FindingCode::FrequencyPrecision:
            return "freq-precision";
        case FindingCode::AbruptFrequency:
            return "abrupt-freq";
        case FindingCode::AbruptBrightness:
            return "abrupt-brite";
        case FindingCode::FlickerBand:
            return "flicker-band";
        case FindingCode::TooLong:
            return "too-long";
        case FindingCode::TotalTime:
            return "total-time";
        case FindingCode::ImageSize:
            return "image-size";
        case FindingCode::AlbumFits:
            return "album-fits";
    }
    return "";
}

Severity SeverityOf(FindingCode code) {
    // The severity follows from enumeration order: codes up to AlbumTooLarge are errors, up to
    // TooLong warnings, the rest notes. For example, TimeCut falls between and is a warning. A new
    // code must go inside its own group.
    if (code <= FindingCode::AlbumTooLarge) return Severity::Error;
    if (code <= FindingCode::TooLong) return Severity::Warning;
    return Severity::Note;
}

const char* SeverityName(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return "error";
        case Severity::Warning:
            return "warning";
        case Severity::Note:
            return "note";
    }
    return "";
}

Tally TallyOf(const std::vector<Finding>& findings) {
    Tally tally;
    // The count follows each finding's stored severity, not SeverityOf(code). Any severity other
    // than Error or Warning counts as a note.
    for (const Finding& f : findings) {
        if (f.severity == Severity::Error)
            ++tally.errors;
        else if (f.severity == Severity::Warning)
            ++tally.warnings;
        else
            ++tally.notes;
    }
    return tally;
}

std::string SegmentsText(const Finding& finding) {
    // A first segment below 1 means the finding concerns the whole session.
    if (finding.first < 1) return "-";
    // A last segment at or before the first names one segment: first 3 with last 3, or with last
    // 0, gives "3". First 3 and last 5 give "3-5".
    if (finding.last <= finding.first) return std::to_string(finding.first);
    return std::to_string(finding.first) + "-" + std::to_string(finding.last);
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "check_output.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/core/printable_text.h"
#include "exchange/core/json_text.h"

namespace lumetra {
namespace {

// Names and typed times come from files: what a terminal would act on is escaped, line
// breaks too, so each finding stays on its line.
std::string OneLine(std::string_view text) {
    // An empty option set is passed; the comment above says what is escaped.
    return EscapedText(text, {});
}

std::string Plural(int count, const char* word) {
    // Plural(1, "error") gives "1 error", Plural(0, "error") "0 errors".
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// A value that a single-precision field holds prints as that field's shortest text, as
// export and show --json print it ("8.04", not 8.039999961853027); others as the shortest
// text of the double.
std::string JsonDouble(double value) {
    // JSON has no NaN or infinity, so those print as null.
    if (!std::isfinite(value)) return "null";
    // The value survives a round trip through float only if a float field could have held it:
    // 8.039999961853027 does and prints as "8.04"; 0.1 as a double does not and prints as "0.1".
    if (static_cast<double>(static_cast<float>(value)) == value)
        return JsonNumber(static_cast<float>(value));
    // 32 characters hold any double's shortest text, so to_chars does not run out of room.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

void WriteFindingJson(const Finding& f, std::ostream& out) {
    out << "{\"severity\": " << JsonString(SeverityName(f.severity))
        << ", \"code\": " << JsonString(CodeName(f.code)) << ", \"segments\": [";
    // Segments are listed from first to last: first 3 and last 5 give [3, 4, 5]; a first below 1
    // gives an empty list.
    for (int n = f.first; n >= 1 && n <= f.last; ++n) out << (n == f.first ? "" : ", ") << n;
    out << "], \"message\": " << JsonString(f.message) << ", \"values\": {";
    for (std::size_t i = 0; i < f.values.size(); ++i)
        out << (i ? ", " : "") << JsonString(f.values[i].first) << ": "
            << JsonDouble(f.values[i].second);
    // A finding without a fix prints null, so the key is always present.
    out << "}, \"fix\": " << (f.hasFix() ? JsonString(f.fixCaption) : "null") << "}";
}

}  // namespace

namespace {

void WriteFileText(const CheckedFile& file, const std::string& indent, std::ostream& out) {
    // A file checked before is named with where it was first checked, and no findings or tally are
    // printed.
    if (file.checkedAbove) {
        out << OneLine(file.file) << ": checked above"
            << OneLine(file.firstPlace.empty() ? "" : ", as " + file.firstPlace) << "\n";
        return;
    }
    out << OneLine(file.file) << "\n";
    for (const Finding& f : file.findings) {
        std::string severity = SeverityName(f.severity);
        std::string segments = SegmentsText(f);
        std::string code = CodeName(f.code);
        // Padding to 8, 10 and 17 characters lines up the columns; longer text is kept whole and
        // pushes the rest along the line.
        severity.resize(std::max<std::size_t>(severity.size(), 8), ' ');
        segments.resize(std::max<std::size_t>(segments.size(), 10), ' ');
        code.resize(std::max<std::size_t>(code.size(), 17), ' ');
        out << indent << "  " << severity << segments << code << OneLine(f.message) << "\n";
    }
    const Tally tally = TallyOf(file.findings);
    out << indent << "  " << Plural(tally.errors, "error") << ", "
        << Plural(tally.warnings, "warning") << ", " << Plural(tally.notes, "note") << "\n";
    // Each session is printed through this same function, indented two spaces more, with its place
    // as "session 2 of 5: ".
    for (std::size_t i = 0; i < file.sessions.size(); ++i) {
        out << indent << "  session " << i + 1 << " of " << file.sessions.size() << ": ";
        WriteFileText(file.sessions[i], indent + "  ", out);
    }
}

void WriteFileJson(const CheckedFile& file, const std::string& indent, std::ostream& out) {
    out << "{\"file\": " << JsonString(file.file);
    // Only the name and the flag are printed, matching the text report, which skips the findings
    // of a file checked before.
    if (file.checkedAbove) {
        out << ", \"checkedAbove\": true}";
        return;
    }
    out << ", \"findings\": [";
    for (std::size_t k = 0; k < file.findings.size(); ++k) {
        // Each finding starts on its own line, indented two spaces past the file's.
        out << (k ? ",\n" : "\n") << indent << "  ";
        WriteFindingJson(file.findings[k], out);
    }
    const Tally tally = TallyOf(file.findings);
    out << "], \"errors\": " << tally.errors << ", \"warnings\": " << tally.warnings
        << ", \"notes\": " << tally.notes;
    // The "sessions" key is written only for a file with sessions, so a plain session has no empty
    // list.
    if (!file.sessions.empty()) {
        out << ", \"sessions\": [";
        for (std::size_t i = 0; i < file.sessions.size(); ++i) {
            out << (i ? ",\n" : "\n") << indent << "  ";
            WriteFileJson(file.sessions[i], indent + "  ", out);
        }
        out << "]";
    }
    out << "}";
}

}  // namespace

void WriteCheckText(const CheckThresholds& thresholds, const std::vector<CheckedFile>& files,
                    char sep, std::ostream& out) {
    // The thresholds come first, so the report says which limits the findings were measured
    // against.
    out << "thresholds: " << ThresholdsText(thresholds, sep) << "\n";
    for (const CheckedFile& file : files) WriteFileText(file, "", out);
}

void WriteCheckJson(const CheckThresholds& t, const std::vector<CheckedFile>& files,
                    std::ostream& out) {
    out << "{\"thresholds\": {";
    // Each threshold is written under its settings key, with JsonDouble giving the same number
    // text as the findings' values.
    for (std::size_t i = 0; i < kThresholdCount; ++i)
        out << (i ? ", " : "") << JsonString(ThresholdSettings()[i].key) << ": "
            << JsonDouble(ThresholdValue(t, i));
    out << "},\n \"files\": [";
    for (std::size_t i = 0; i < files.size(); ++i) {
        out << (i ? ",\n  " : "\n  ");
        WriteFileJson(files[i], "  ", out);
    }
    // The report ends with a line break, so the output is one JSON document followed by a newline.
    out << "]}\n";
}

}  // namespace lumetra

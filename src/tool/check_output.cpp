#include "check_output.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "exchange/core/json_text.h"

namespace lumetra {
namespace {

std::string Plural(int count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

std::string JsonDouble(double value) {
    if (!std::isfinite(value)) return "null";
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

void WriteFindingJson(const Finding& f, std::ostream& out) {
    out << "{\"severity\": " << JsonString(SeverityName(f.severity))
        << ", \"code\": " << JsonString(CodeName(f.code)) << ", \"segments\": [";
    for (int n = f.first; n >= 1 && n <= f.last; ++n) out << (n == f.first ? "" : ", ") << n;
    out << "], \"message\": " << JsonString(f.message) << ", \"values\": {";
    for (std::size_t i = 0; i < f.values.size(); ++i)
        out << (i ? ", " : "") << JsonString(f.values[i].first) << ": "
            << JsonDouble(f.values[i].second);
    out << "}, \"fix\": " << (f.hasFix() ? JsonString(f.fixCaption) : "null") << "}";
}

}  // namespace

void WriteCheckText(const CheckThresholds& thresholds, const std::vector<CheckedFile>& files,
                    char sep, std::ostream& out) {
    out << "thresholds: " << ThresholdsText(thresholds, sep) << "\n";
    for (const CheckedFile& file : files) {
        out << file.file << "\n";
        for (const Finding& f : file.findings) {
            std::string severity = SeverityName(f.severity);
            std::string segments = SegmentsText(f);
            std::string code = CodeName(f.code);
            severity.resize(std::max<std::size_t>(severity.size(), 8), ' ');
            segments.resize(std::max<std::size_t>(segments.size(), 10), ' ');
            code.resize(std::max<std::size_t>(code.size(), 17), ' ');
            out << "  " << severity << segments << code << f.message << "\n";
        }
        const Tally tally = TallyOf(file.findings);
        out << "  " << Plural(tally.errors, "error") << ", " << Plural(tally.warnings, "warning")
            << ", " << Plural(tally.notes, "note") << "\n";
    }
}

void WriteCheckJson(const CheckThresholds& t, const std::vector<CheckedFile>& files,
                    std::ostream& out) {
    out << "{\"thresholds\": {\"timeCutSeconds\": " << JsonDouble(t.timeCutSeconds)
        << ", \"abruptFrequencyHz\": " << JsonDouble(t.abruptFrequencyHz)
        << ", \"darkBrightness\": " << t.darkBrightness
        << ", \"brightBrightness\": " << t.brightBrightness
        << ", \"flickerLowHz\": " << JsonDouble(t.flickerLowHz)
        << ", \"flickerHighHz\": " << JsonDouble(t.flickerHighHz)
        << ", \"flickerSeconds\": " << JsonDouble(t.flickerSeconds) << "},\n \"files\": [";
    for (std::size_t i = 0; i < files.size(); ++i) {
        out << (i ? ",\n  " : "\n  ") << "{\"file\": " << JsonString(files[i].file)
            << ", \"findings\": [";
        for (std::size_t k = 0; k < files[i].findings.size(); ++k) {
            out << (k ? ",\n    " : "\n    ");
            WriteFindingJson(files[i].findings[k], out);
        }
        const Tally tally = TallyOf(files[i].findings);
        out << "], \"errors\": " << tally.errors << ", \"warnings\": " << tally.warnings
            << ", \"notes\": " << tally.notes << "}";
    }
    out << "]}\n";
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_name_label.h"

#include <algorithm>
#include <cctype>

namespace lumetra {
namespace {

struct Kind {
    const char* extension;  // lower case, with its point
    const char* label;
};

// Matched against the lower-cased extension including its point; two S-record extensions share one
// label.
constexpr Kind kKinds[] = {
    {".lm2", "Selected Session"},       {".la2", "Selected Album"},
    {".snd", "Selected Sound Table"},   {".pdf", "PDF File"},
    {".lqs", "Selected Device Image"},  {".sx", "Selected S-Record File"},
    {".s19", "Selected S-Record File"}, {".lmo", "Selected Old Session"},
    {".lal", "Selected Old Album"},
};
constexpr const char* kAnyFile = "Selected File";

// Takes the text from the last point, so "*.LM2" gives ".lm2" and "a.tar.LM2" also gives ".lm2"; a
// name with no point gives an empty extension, which matches no kind.
std::string LowerExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    std::string extension(dot == std::string_view::npos ? std::string_view() : name.substr(dot));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

const char* LabelOf(std::string_view name) {
    const std::string extension = LowerExtension(name);
    for (const Kind& kind : kKinds)
        if (extension == kind.extension) return kind.label;
    return kAnyFile;
}

}  // namespace

// Splits on ';' and skips empty parts. Each part's label must equal the first, so "*.sx;*.s19"
// stays "Selected S-Record File" while "*.LM2;*.snd" returns kAnyFile at the first mismatch; an
// empty pattern also gives kAnyFile.
std::string FileNameLabel(std::string_view pattern) {
    const char* label = nullptr;
    while (!pattern.empty()) {
        const std::size_t end = pattern.find(';');
        const std::string_view part = pattern.substr(0, end);
        pattern = end == std::string_view::npos ? std::string_view() : pattern.substr(end + 1);
        if (part.empty()) continue;
        const char* kind = LabelOf(part);
        if (label && std::string_view(label) != kind) return kAnyFile;
        label = kind;
    }
    return label ? label : kAnyFile;
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "hidden_keys.h"

#include <cctype>
#include <string_view>

namespace lumetra {
namespace {

constexpr std::string_view kShowSequence = "KESTRAL";
constexpr std::string_view kHideSequence = "GLYPH";

}  // namespace

// Letters are compared in upper case, so the words can be typed in either case.
HiddenKeyEffect HiddenKeySequence::Type(char key) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    // Any key outside both words, NUL included, empties what was typed so far.
    const bool inASequence = upper != '\0' && (kShowSequence.find(upper) != std::string_view::npos ||
                                               kHideSequence.find(upper) != std::string_view::npos);
    if (!inASequence) {
        typed_.clear();
        return HiddenKeyEffect::None;
    }
    typed_ += upper;
    // The buffer never holds more than the longer word's seven letters. An eighth letter empties
    // it and is itself dropped.
    if (typed_.size() > kShowSequence.size()) typed_.clear();
    if (typed_ == kShowSequence) {
        typed_.clear();
        return HiddenKeyEffect::ShowConversionTools;
    }
    if (typed_ == kHideSequence) {
        typed_.clear();
        return HiddenKeyEffect::HideConversionTools;
    }
    return HiddenKeyEffect::None;
}

// Shown mode relabels the conversion button for SX files and makes the conversion menus visible.
ConversionToolsLook ConversionToolsLookFor(bool shown) {
    if (shown) return {"Convert SX file", "Convert SX files to LQS format", true};
    return {"Convert Ses Files", "Convert old session files to new format", false};
}

}  // namespace lumetra

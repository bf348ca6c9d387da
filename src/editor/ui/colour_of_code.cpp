// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour_of_code.h"

#include <QApplication>
#include <QPalette>

#include "common/qt/bgr_colour.h"
#include "editor/core/colour_codes.h"

namespace lumetra {

QColor ColourOfCode(std::uint32_t code) {
    // A code without kSystemColourFlag is a literal colour converted by FromBgr; a flagged code
    // reads the current application palette on every call.
    if (!(code & kSystemColourFlag)) return FromBgr(code);
    const QPalette palette = QApplication::palette();
    switch (code) {
        case kSysWindow: return palette.color(QPalette::Base);
        case kSysWindowText: return palette.color(QPalette::Text);
        case kSysHighlight: return palette.color(QPalette::Highlight);
        case kSysHighlightText: return palette.color(QPalette::HighlightedText);
        case kSysButtonFace: return palette.color(QPalette::Button);
        // Greyed text takes the Text role of the Disabled group rather than a role of its own.
        case kSysGrayText: return palette.color(QPalette::Disabled, QPalette::Text);
        case kSysButtonText: return palette.color(QPalette::ButtonText);
        case kSys3DHighlight: return palette.color(QPalette::Light);
        // A system code not listed here falls back to the palette's Window role.
        default: return palette.color(QPalette::Window);
    }
}

}  // namespace lumetra

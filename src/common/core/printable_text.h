// SPDX-License-Identifier: GPL-3.0-or-later
// Text from files and command lines made safe to show: a terminal acts on control characters
// (ESC [2J clears it, CR overwrites the line), a message box cuts a text at NUL, and broken
// UTF-8 garbles what follows. Such bytes are written as \u00XX, as the listings of `show` do.
#pragma once

#include <string>
#include <string_view>

namespace lumetra {

struct EscapeRules {
    // Whole UTF-8 characters stay (their C1 controls are escaped); otherwise every byte
    // above 127 is escaped, for 8-bit text.
    bool keepUtf8 = true;
    bool keepLineBreaks = false;   // '\n' stays
    std::string_view backslashed;  // characters written with a backslash before them
};

// Control characters (below 0x20 and DEL) and the bytes the rules name, as \u00XX.
std::string EscapedText(std::string_view bytes, const EscapeRules& rules);

// A message for people, which may run over several lines.
std::string PrintableText(std::string_view text);

// A value from a file quoted in a message: "15O", with quotes and backslashes in it
// escaped too, so the quoted value is told apart from the message around it.
std::string QuotedText(std::string_view text);

}  // namespace lumetra

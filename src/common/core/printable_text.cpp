// SPDX-License-Identifier: GPL-3.0-or-later
#include "printable_text.h"

#include <cstdio>

namespace lumetra {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character at `at`, or 0.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // The second byte's range excludes overlong forms (E0 needs A0 or more, F0 needs 90 or more),
    // surrogates (ED up to 9F) and codes above U+10FFFF (F4 up to 8F). The leads C0, C1 and F5 and
    // above are rejected.
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuation(byte(i))) return 0;
    return length;
}

void AppendCode(std::string& out, unsigned code) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
    out += escaped;
}

}  // namespace

std::string EscapedText(std::string_view bytes, const EscapeRules& rules) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const auto byte = static_cast<unsigned char>(c);
        // Named characters are tested first, so a '"' in QuotedText becomes \" rather than being
        // kept.
        if (rules.backslashed.find(c) != std::string_view::npos) {
            out += '\\';
            out += c;
        } else if (c == '\n' && rules.keepLineBreaks) {
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendCode(out, byte);
        } else if (byte < 0x80) {
            out += c;
        } else if (const std::size_t length = rules.keepUtf8 ? Utf8Length(bytes, i) : 0) {
            // U+0080 to U+009F are controls as well (0x9B starts a command, as ESC [ does).
            if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(bytes[i + 1]) < 0xA0)
                AppendCode(out, static_cast<unsigned char>(bytes[i + 1]));
            else
                out.append(bytes.substr(i, length));
            // The loop's own ++i steps past the last byte of the character.
            i += length - 1;
        } else {
            // With keepUtf8 off, or in broken UTF-8, each byte is escaped alone, and the following
            // byte is examined on its own.
            AppendCode(out, byte);
        }
    }
    return out;
}

std::string PrintableText(std::string_view text) {
    return EscapedText(text, {.keepUtf8 = true, .keepLineBreaks = true, .backslashed = {}});
}

std::string QuotedText(std::string_view text) {
    return "\"" +
           EscapedText(text, {.keepUtf8 = true, .keepLineBreaks = false, .backslashed = "\"\\"}) +
           "\"";
}

}  // namespace lumetra

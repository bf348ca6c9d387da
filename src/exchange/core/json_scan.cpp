// SPDX-License-Identifier: GPL-3.0-or-later
#include "json_scan.h"

#include <set>
#include <vector>

namespace lumetra {
namespace {

// Writes the code point as one to four UTF-8 bytes, chosen by its size.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Four hex digits at `at`, or nothing.
std::optional<unsigned> Hex4(std::string_view text, std::size_t at) {
    // All four characters must lie inside the text, and any character that is not a hex digit
    // gives nothing.
    if (at + 4 > text.size()) return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

// The string whose opening quote is at `i`, decoded; `i` ends on its closing quote. Two
// spellings of one key ("Segments", "\u0053egments") are the same key to a parser.
std::string ReadString(std::string_view text, std::size_t& i) {
    std::string out;
    // Stops at the closing quote or at the end of the text. An unterminated string leaves i at
    // text.size(), which ends the scan. A backslash as the last character is kept as it stands.
    for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        switch (c) {
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                std::optional<unsigned> code = Hex4(text, i + 1);
                // When the four hex digits are bad, nothing is appended. The 'u' is dropped and
                // the characters after it are read as plain text.
                if (!code) break;
                i += 4;
                // A pair of surrogates is one character.
                if (*code >= 0xD800 && *code < 0xDC00 && i + 2 < text.size() &&
                    text[i + 1] == '\\' && text[i + 2] == 'u') {
                    if (std::optional<unsigned> low = Hex4(text, i + 3);
                        low && *low >= 0xDC00 && *low < 0xE000) {
                        code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
                        i += 6;
                    }
                }
                AppendUtf8(out, *code);
                break;
            }
            default:
                out += c;
                break;  // '"', '\\', '/'
        }
    }
    return out;
}

// One Level is kept for each open brace or bracket. keys collects the object's keys to find
// repeats, and items counts array elements by their commas.
struct Level {
    bool object = false;
    bool expectingKey = false;
    std::set<std::string> keys;
    std::string key;  // an object's latest key
    int items = 1;    // an array's current item, from 1
};

bool IsNumberPart(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E';
}

}  // namespace

// Tracks nesting by brackets and braces without validating the text. Strings are consumed whole,
// so brackets and minus signs inside them are not counted. The scan records the first repeated key
// together with the offset of its opening quote, and records each -0 that sits directly in a
// segment object.
SessionJsonScan ScanSessionJson(std::string_view text) {
    SessionJsonScan scan;
    std::vector<Level> levels;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{' || c == '[') {
            // An object starts out expecting a key, and an array starts at item 1.
            levels.push_back({c == '{', c == '{', {}, {}, 1});
        } else if (c == '}' || c == ']') {
            // A closing bracket or brace with nothing open is ignored.
            if (!levels.empty()) levels.pop_back();
        } else if (c == ',') {
            if (levels.empty()) continue;
            if (levels.back().object)
                levels.back().expectingKey = true;
            else
                ++levels.back().items;
        } else if (c == '"') {
            const std::size_t start = i;
            std::string value = ReadString(text, i);
            // A string that is not in a key's place is a value and is skipped.
            if (levels.empty() || !levels.back().expectingKey) continue;
            levels.back().expectingKey = false;
            // Keys are compared within one object only, so the same key in two segments does not
            // count as a repeat. Only the first repeat is kept.
            if (!scan.repeated && !levels.back().keys.insert(value).second)
                scan.repeated = RepeatedKey{value, start};
            levels.back().key = std::move(value);
        } else if (c == '-' && i + 1 < text.size() && text[i + 1] == '0' &&
                   (i + 2 == text.size() || !IsNumberPart(text[i + 2]))) {
            // {"Segments": [{key: -0}]}: the root, the array, the segment.
            if (levels.size() == 3 && levels[0].key == "Segments" && !levels[1].object &&
                levels[2].object)
                scan.negativeZeros.emplace_back(levels[1].items, levels[2].key);
        }
    }
    return scan;
}

}  // namespace lumetra

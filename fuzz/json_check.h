// SPDX-License-Identifier: GPL-3.0-or-later
// A strict JSON reader that only checks: whether text is one JSON value (RFC 8259) and,
// for an array, how many elements it has. For fuzz targets, which must not link Qt.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace lumetra {

// Walks the text once with a single cursor, each parse method starting at pos_ and leaving it just
// past what it accepted.
class JsonCheck {
public:
    explicit JsonCheck(std::string_view text) : text_(text) {}

    // The number of elements when the text is a JSON array, 0 for another value, nullopt
    // when it is not JSON.
    std::optional<std::size_t> topLevelCount() {
        skipSpace();
        std::size_t count = 0;
        const bool array = peek() == '[';
        // Only the outer array gets the counter; nested arrays are passed nullptr, so "[1,[2,3]]"
        // gives 2.
        if (!(array ? parseArray(0, &count) : parseValue(0))) return std::nullopt;
        skipSpace();
        // Text left after the value makes it not JSON: "1 2" stops at the space before 2.
        if (pos_ != text_.size()) return std::nullopt;
        return count;
    }

private:
    // Each array or object level adds 1 to depth from 0 at the top, so nesting past 64 fails
    // instead of recursing without end.
    static constexpr int kMaxDepth = 64;

    // '\0' at the end matches no token start, so every parser fails there rather than reading past
    // the text.
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    bool eat(char c) {
        if (peek() != c) return false;
        ++pos_;
        return true;
    }
    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    bool literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }
    bool digits() {
        const std::size_t start = pos_;
        while (peek() >= '0' && peek() <= '9') ++pos_;
        return pos_ > start;
    }

    bool parseValue(int depth) {
        if (depth > kMaxDepth) return false;
        skipSpace();
        switch (peek()) {
        case '{': return parseObject(depth);
        case '[': return parseArray(depth, nullptr);
        case '"': return parseString();
        case 't': return literal("true");
        case 'f': return literal("false");
        case 'n': return literal("null");
        // Any other character falls to parseNumber, which fails unless it finds a digit.
        default: return parseNumber();
        }
    }
    bool parseNumber() {
        eat('-');
        // A lone 0 is taken whole, so "01" stops after the 0 and the caller then fails on the 1.
        if (!eat('0') && !(peek() >= '1' && peek() <= '9' && digits())) return false;
        // A point needs digits after it: "1." is refused.
        if (eat('.') && !digits()) return false;
        if (eat('e') || eat('E')) {
            if (!eat('+')) eat('-');
            if (!digits()) return false;
        }
        return true;
    }
    bool parseString() {
        if (!eat('"')) return false;
        while (pos_ < text_.size()) {
            // The cursor passes the byte before it is checked; bytes of 0x80 and above are
            // accepted as they are.
            const auto c = static_cast<unsigned char>(text_[pos_++]);
            if (c == '"') return true;
            if (c < 0x20) return false;
            if (c != '\\') continue;
            const char e = peek();
            ++pos_;
            if (e == 'u') {
                for (int i = 0; i < 4; ++i, ++pos_) {
                    const char h = peek();
                    if (!((h >= '0' && h <= '9') || (h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F')))
                        return false;
                }
            } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos || e == '\0') {
                return false;
            }
        }
        // Reached when the text ends before the closing quote.
        return false;
    }
    bool parseArray(int depth, std::size_t* count) {
        if (!eat('[')) return false;
        skipSpace();
        if (eat(']')) return true;
        do {
            if (!parseValue(depth + 1)) return false;
            if (count) ++*count;
            skipSpace();
        } while (eat(','));
        return eat(']');
    }
    bool parseObject(int depth) {
        if (!eat('{')) return false;
        skipSpace();
        if (eat('}')) return true;
        do {
            skipSpace();
            // Keys must be strings; the same key twice is not checked.
            if (!parseString()) return false;
            skipSpace();
            if (!eat(':') || !parseValue(depth + 1)) return false;
            skipSpace();
        } while (eat(','));
        return eat('}');
    }

    std::string_view text_;
    // pos_ is never reset, so a second topLevelCount call starts where the first stopped.
    std::size_t pos_ = 0;
};

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace lumetra {
namespace {

// A number of digits, point and exponent read the same in every C locale (Qt sets the
// process's locale from the system, where strtod may want a comma). Overflow reads as
// infinity and underflow as 0, as strtod gives them.
double ReadPlainNumber(std::string_view text) {
    // from_chars does not accept a leading '+', so it is dropped first. Characters after the
    // longest valid prefix are ignored, because `end` is not checked.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // On out-of-range input, the value is chosen from the text: "1e-400" reads as 0 and
        // "-1e400" as -HUGE_VAL.
        const bool tiny = text.find("e-") != std::string_view::npos;
        const bool negative = !text.empty() && text.front() == '-';
        return tiny ? 0.0 : (negative ? -HUGE_VAL : HUGE_VAL);
    }
    return error == std::errc() ? value : 0.0;
}
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The general case: the number's characters gathered without blanks, read by strtod.
double LeadingNumberByStrtod(std::string_view text) {
    // Blanks inside the number are removed, so "1 2.5" reads as 12.5, matching the fast path in
    // LeadingNumber, which also skips blanks.
    std::string compact;
    for (char c : text)
        if (!IsBlank(c)) compact += c;
    std::size_t i = 0;
    std::string number;
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) number += compact[i++];
    bool digits = false;
    while (i < compact.size() && IsDigit(compact[i])) number += compact[i++], digits = true;
    if (i < compact.size() && compact[i] == '.') {
        number += compact[i++];
        while (i < compact.size() && IsDigit(compact[i])) number += compact[i++], digits = true;
    }
    if (!digits) return 0.0;
    // 'd' and 'D' are accepted as exponent markers and rewritten as 'e'. The exponent keeps at
    // most seven characters after the 'e', and an exponent without digits is dropped, so "2e"
    // reads as 2.
    if (i < compact.size() && (compact[i] == 'e' || compact[i] == 'E' || compact[i] == 'd' ||
                               compact[i] == 'D')) {
        std::string exponent = "e";
        std::size_t j = i + 1;
        if (j < compact.size() && (compact[j] == '+' || compact[j] == '-')) exponent += compact[j++];
        bool expDigits = false;
        while (j < compact.size() && IsDigit(compact[j]) && exponent.size() < 8)
            exponent += compact[j++], expDigits = true;
        if (expDigits) number += exponent;
    }
    double value = ReadPlainNumber(number);
    // An overflow to infinity gives 0, the same as no number at all.
    return std::isfinite(value) ? value : 0.0;
}

}  // namespace

char ForeignSeparator(char decimalSep) { return decimalSep == ',' ? '.' : ','; }

std::string CleanNumberText(std::string_view text, char decimalSep) {
    std::string work(text);
    // The foreign separator is used only when the decimal one is absent, and only its first
    // occurrence is converted. With '.', "3,5" becomes "3.5", while "1,234.5" keeps the '.' and
    // drops the comma, giving "1234.5".
    if (work.find(decimalSep) == std::string::npos) {
        std::size_t p = work.find(ForeignSeparator(decimalSep));
        if (p != std::string::npos) work[p] = decimalSep;
    }
    std::string out;
    bool haveSep = false;
    bool haveDigit = false;
    for (char c : work) {
        if (IsDigit(c)) {
            out += c;
            haveDigit = true;
        } else if (c == decimalSep && !haveSep) {
            out += c;
            haveSep = true;
        }
    }
    // Signs and letters are dropped, so "-" or "abc" give "".
    return haveDigit ? out : std::string();
}

double LeadingNumber(std::string_view text) {
    // Times and values in files are short plain decimals: up to 2^53 their digits, and
    // powers of ten up to 10^22, are exact doubles, so one division gives the correctly
    // rounded value that strtod would give. Anything else takes the general way.
    constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
    constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::size_t i = 0;
    // next() does not consume the character it returns; callers advance i themselves.
    auto next = [&]() -> char {  // the next character that is not a blank, or 0
        while (i < text.size() && IsBlank(text[i])) ++i;
        return i < text.size() ? text[i] : '\0';
    };
    bool negative = false;
    // Both calls see the same character, because next() only moves i past blanks.
    if (next() == '+' || next() == '-') negative = text[i++] == '-';
    std::uint64_t mantissa = 0;
    int fractionDigits = 0;
    bool digits = false;
    auto takeDigits = [&](bool fraction) {
        // The loop stops once the mantissa passes 2^53. The digit left behind then sends the text
        // to the strtod path.
        for (; IsDigit(next()) && mantissa <= kExactLimit; ++i) {
            mantissa = mantissa * 10 + static_cast<unsigned>(text[i] - '0');
            fractionDigits += fraction;
            digits = true;
        }
    };
    takeDigits(false);
    if (next() == '.') {
        ++i;
        takeDigits(true);
    }
    if (!digits) return 0.0;
    char after = next();
    // A digit or exponent after the number, a mantissa too large to be exact, or more fraction
    // digits than the table holds all take the general path.
    if (IsDigit(after) || after == 'e' || after == 'E' || after == 'd' || after == 'D' ||
        mantissa > kExactLimit || fractionDigits >= static_cast<int>(std::size(kPowersOfTen)))
        return LeadingNumberByStrtod(text);
    // For example, " -12.50x" gives mantissa 1250 and 2 fraction digits, so 1250 / 1e2 = 12.5,
    // negated.
    double value = static_cast<double>(mantissa) / kPowersOfTen[fractionDigits];
    return negative ? -value : value;
}

std::optional<double> ParseNumber(std::string_view text, char decimalSep) {
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    std::string_view t = text.substr(b, e - b);
    std::string plain;
    std::size_t i = 0;
    // The given separator is rewritten as '.'. A second separator ends the number, and the
    // whole-text check below then rejects it.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) plain += t[i++];
    bool digits = false, sep = false;
    for (; i < t.size(); ++i) {
        if (IsDigit(t[i])) {
            plain += t[i];
            digits = true;
        } else if (t[i] == decimalSep && !sep) {
            plain += '.';
            sep = true;
        } else {
            break;
        }
    }
    if (!digits) return std::nullopt;
    // An 'e' without exponent digits, as in "2e", makes the whole text invalid.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) plain += t[i++];
        bool expDigits = false;
        for (; i < t.size() && IsDigit(t[i]); ++i) plain += t[i], expDigits = true;
        if (!expDigits) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    double value = ReadPlainNumber(plain);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::string ShortestText(double value) {
    char buffer[64];
    // to_chars with precision 7 in general format matches "%.7g", but it ignores the locale; for
    // example 1.0/3 gives "0.3333333" and 1e20 gives "1e+20".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return std::string(buffer, result.ptr);
}

std::string FormatSingle(float value, char decimalSep) {
    std::string out = ShortestText(static_cast<double>(value));
    for (char& c : out)
        if (c == '.') c = decimalSep;
    return out;
}

DecimalSeparators DetectDecimalSeparator(
    const std::function<std::optional<float>(std::string_view)>& localeToSingle) {
    // An empty optional compares unequal to the float, so a failed conversion falls through to the
    // next test.
    const float expected = 345.0f / 100.0f;
    if (localeToSingle("3.45") == expected) return {'.', ',', 1};
    if (localeToSingle("3,45") == expected) return {',', '.', 2};
    return {'*', '*', 0};
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "sequential_text.h"

#include <cmath>
#include <cstdio>

#include "number_text.h"

namespace lumetra {
namespace {

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

void SequentialWriter::separate() {
    // A comma goes before every item except the first one on a line.
    if (lineStarted_) out_ += ',';
    lineStarted_ = true;
}

SequentialWriter& SequentialWriter::text(std::string_view value) {
    separate();
    out_ += '"';
    for (char c : value)
        if (c != '"') out_ += c;  // the format has no escape for a quote
    out_ += '"';
    return *this;
}

SequentialWriter& SequentialWriter::number(double value) {
    separate();
    // Numbers keep seven significant digits, so a double loses any precision beyond that when
    // written.
    out_ += ShortestText(value);
    return *this;
}

SequentialWriter& SequentialWriter::boolean(bool value) {
    separate();
    out_ += value ? "#TRUE#" : "#FALSE#";
    return *this;
}

SequentialWriter& SequentialWriter::endLine() {
    out_ += "\r\n";
    lineStarted_ = false;
    return *this;
}

std::optional<SequentialItem> SequentialReader::next() {
    // Blanks and line breaks before an item are skipped, so empty lines yield no items. ",," still
    // yields an empty unquoted item between the commas.
    while (pos_ < in_.size() && (in_[pos_] == ' ' || in_[pos_] == '\t' || IsLineBreak(in_[pos_])))
        ++pos_;
    if (pos_ >= in_.size()) return std::nullopt;
    SequentialItem item;
    if (in_[pos_] == '"') {
        item.quoted = true;
        std::size_t close = in_.find('"', pos_ + 1);
        // A quote that is never closed takes the rest of the input as its text.
        std::size_t end = close == std::string_view::npos ? in_.size() : close;
        item.text = std::string(in_.substr(pos_ + 1, end - pos_ - 1));
        pos_ = close == std::string_view::npos ? in_.size() : close + 1;
        // Anything between the closing quote and the delimiter is ignored.
        while (pos_ < in_.size() && in_[pos_] != ',' && !IsLineBreak(in_[pos_])) ++pos_;
    } else {
        std::size_t start = pos_;
        while (pos_ < in_.size() && in_[pos_] != ',' && !IsLineBreak(in_[pos_])) ++pos_;
        std::string_view raw = in_.substr(start, pos_ - start);
        while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t')) raw.remove_suffix(1);
        item.text = std::string(raw);
    }
    // Only a comma is consumed here; a line break is left for the skip at the start of the next
    // call.
    if (pos_ < in_.size() && in_[pos_] == ',') ++pos_;
    return item;
}

std::optional<double> SequentialReader::toNumber(const SequentialItem& item) {
    // An empty unquoted item reads as 0, but an empty quoted "" fails ParseNumber and gives
    // nullopt.
    if (item.text.empty() && !item.quoted) return 0.0;
    return ParseNumber(item.text, '.');
}

std::optional<long long> SequentialReader::toWhole(const SequentialItem& item, long long min,
                                                   long long max) {
    std::optional<double> value = toNumber(item);
    if (!value) return std::nullopt;
    // Rounding happens before the range check, so "2.5" gives 2 and "3.5" gives 4, each then
    // tested against min and max.
    double rounded = RoundHalfEven(*value);
    if (rounded < static_cast<double>(min) || rounded > static_cast<double>(max))
        return std::nullopt;
    return static_cast<long long>(rounded);
}

std::optional<bool> SequentialReader::toBoolean(const SequentialItem& item) {
    std::string word = Lower(item.text);
    if (word == "#true#" || word == "true") return true;
    if (word == "#false#" || word == "false") return false;
    // The words are matched without regard to case. Otherwise any number counts, non-zero being
    // true, and an empty unquoted item gives false.
    if (std::optional<double> value = toNumber(item)) return *value != 0.0;
    return std::nullopt;
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The comma-separated text format of the settings files: texts in double quotes,
// Booleans as #TRUE# and #FALSE#, numbers with "." and one write statement per line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lumetra {

class SequentialWriter {
public:
    SequentialWriter& text(std::string_view value);
    SequentialWriter& number(double value);
    SequentialWriter& boolean(bool value);
    // Ends the current write statement with CR LF.
    SequentialWriter& endLine();
    const std::string& str() const { return out_; }

private:
    void separate();
    std::string out_;
    bool lineStarted_ = false;
};

// One item as read: its text without quotes, and whether it was quoted.
struct SequentialItem {
    std::string text;
    bool quoted = false;
};

// Reads items one at a time; line breaks separate items like commas do.
class SequentialReader {
public:
    explicit SequentialReader(std::string_view input) : in_(input) {}
    std::optional<SequentialItem> next();

    // Conversions of an item; nullopt when the item does not hold that type.
    static std::optional<double> toNumber(const SequentialItem& item);
    static std::optional<long long> toWhole(const SequentialItem& item, long long min, long long max);
    static std::optional<bool> toBoolean(const SequentialItem& item);

private:
    std::string_view in_;
    std::size_t pos_ = 0;
};

}  // namespace lumetra

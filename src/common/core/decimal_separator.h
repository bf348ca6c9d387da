// Which decimal separator the computer's number format uses.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace lumetra {

struct DecimalSeparators {
    char decimal = '.';
    char other = ',';
    // 1 when "." was found, 2 for ",", 0 when neither ('*' in both separators then).
    int testResult = 1;
};

// Converts "3.45" and then "3,45" with the computer's number format and keeps the one
// that gives 345 / 100.
DecimalSeparators DetectDecimalSeparator(
    const std::function<std::optional<float>(std::string_view)>& localeToSingle);

}  // namespace lumetra

/*
 * Asks the supplied converter to read 3.45 written with a dot, then with a comma; a failed
 * conversion (nullopt) never matches.
 */
#include "decimal_separator.h"

namespace lumetra {

DecimalSeparators DetectDecimalSeparator(
    const std::function<std::optional<float>(std::string_view)>& localeToSingle) {
    const float expected = 345.0f / 100.0f;
    if (localeToSingle("3.45") == expected) return {'.', ',', 1};
    if (localeToSingle("3,45") == expected) return {',', '.', 2};
    return {'*', '*', 0};
}

}  // namespace lumetra

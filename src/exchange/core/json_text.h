// Pieces of JSON text: strings of 8-bit text and single-precision numbers.
#pragma once

#include <string>
#include <string_view>

namespace lumetra {

// A quoted JSON string of 8-bit text; control characters and bytes above 127 become
// \u00XX, so any record gives valid JSON whatever its text field holds.
std::string JsonString(std::string_view bytes);

// The shortest text that reads back as the same single-precision value; null for NaN and
// infinities, which JSON cannot hold.
std::string JsonNumber(float value);

}  // namespace lumetra

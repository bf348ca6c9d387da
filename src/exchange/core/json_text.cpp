#include "json_text.h"

#include <charconv>
#include <cmath>

#include "common/core/printable_text.h"

namespace lumetra {

std::string JsonString(std::string_view bytes) {
    return "\"" +
           EscapedText(bytes, {.keepUtf8 = false, .keepLineBreaks = false, .backslashed = "\"\\"}) +
           "\"";
}

std::string JsonNumber(float value) {
    if (!std::isfinite(value)) return "null";
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// File names are bytes; windows show text. A name that is not valid UTF-8 keeps each stray
// byte as one reserved character (U+DC80 to U+DCFF), so it comes back byte for byte.
#pragma once

#include <string>
#include <string_view>

namespace lumetra {

std::u16string DecodeFileName(std::string_view bytes);
std::string EncodeFileName(std::u16string_view text);

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// What the file window's name box is labelled with: what the file of its pattern is.
#pragma once

#include <string>
#include <string_view>

namespace lumetra {

// "Selected Session" for "*.LM2", "PDF File" for "*.pdf" and so on; a pattern of several
// kinds ("*.LM2;*.snd") names a "Selected File". A pattern that is one file's name
// ("Calm.LM2") names what its extension says.
std::string FileNameLabel(std::string_view pattern);

}  // namespace lumetra

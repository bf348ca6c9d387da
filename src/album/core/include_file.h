// SPDX-License-Identifier: GPL-3.0-or-later
// The assembler include file of an album: the session memory image as directives, so the
// sessions can be built into the device's own code.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "session_image.h"

namespace lumetra {

// The text of the include file for the image of `sessions`: tabs between fields, every
// line ended by CR LF. Throws ImageTooLarge like BuildSessionImage.
std::string IncludeFileText(std::span<const SessionCodes> sessions, UploadTarget target);

// The album's base name (up to its first point) with ".inc".
std::string IncludeFileName(std::string_view albumName);

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace lumetra {

// The program's title: main window caption, about box and single-instance notice.
inline constexpr const char* kProgramTitle = "Lumetra Session Editor";

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The program's copyright and licence, as the about box and both programs' --version state them.
#pragma once

namespace lumetra {

inline constexpr const char* kCopyrightLine =
    "Copyright (C) 2026 Lumetra Session Editor developers";
inline constexpr const char* kLicenceName = "GPL-3.0-or-later";
inline constexpr const char* kLicenceUrl = "https://www.gnu.org/licenses/gpl-3.0.html";

// What --version prints under the copyright line, in the words GNU programs use.
inline constexpr const char* kLicenceNotice =
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

}  // namespace lumetra

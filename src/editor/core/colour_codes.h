// SPDX-License-Identifier: GPL-3.0-or-later
// The colours the session table and the segment buffer paint with: 0x00BBGGRR values or the
// platform's 0x800000nn system colours, which follow the desktop's palette.
#pragma once

#include <cstdint>

namespace lumetra {

inline constexpr std::uint32_t kSystemColourFlag = 0x80000000;

inline constexpr std::uint32_t kColourBlack = 0x00000000;
inline constexpr std::uint32_t kSysWindow = 0x80000005;
inline constexpr std::uint32_t kSysWindowText = 0x80000008;
inline constexpr std::uint32_t kSysHighlight = 0x8000000D;
inline constexpr std::uint32_t kSysHighlightText = 0x8000000E;
inline constexpr std::uint32_t kSysButtonFace = 0x8000000F;
inline constexpr std::uint32_t kSysGrayText = 0x80000010;
inline constexpr std::uint32_t kSysButtonText = 0x80000012;
inline constexpr std::uint32_t kSys3DHighlight = 0x80000014;

}  // namespace lumetra

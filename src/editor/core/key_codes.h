// SPDX-License-Identifier: GPL-3.0-or-later
// The key codes the editor's key rules are written in: the platform-neutral virtual-key
// numbers, the digits '0' to '9' among them. The window turns Qt's keys into these.
#pragma once

namespace lumetra {

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyPageUp = 33;
inline constexpr int kKeyPageDown = 34;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyPadZero = 96;
inline constexpr int kKeyPadNine = 105;

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// Window positions and sizes are kept in twips: 15 twips to a pixel at 96 dpi.
#pragma once

namespace lumetra {

inline constexpr int kTwipsPerPixel = 15;

constexpr int Px(int twips) { return twips / kTwipsPerPixel; }

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The one mapping from a colour code to the colour painted: system colours take the
// application palette's matching role, other codes are 0x00BBGGRR.
#pragma once

#include <QColor>
#include <cstdint>

namespace lumetra {

QColor ColourOfCode(std::uint32_t code);

}  // namespace lumetra

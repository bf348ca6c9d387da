// SPDX-License-Identifier: GPL-3.0-or-later
// A Qt key as the key code the editor's key rules are written in.
#pragma once

#include "editor/core/key_codes.h"

class QKeyEvent;

namespace lumetra {

// 0 for a key no rule looks at.
int KeyCode(const QKeyEvent& key);

}  // namespace lumetra

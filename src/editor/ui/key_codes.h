// The key codes the editor's key rules are written in (the platform-neutral virtual-key
// numbers: 8 Backspace, 13 Enter, 38 Up, 48 to 57 digits, 96 to 105 keypad digits, ...).
#pragma once

class QKeyEvent;

namespace lumetra {

// 0 for a key no rule looks at.
int KeyCode(const QKeyEvent& key);

}  // namespace lumetra

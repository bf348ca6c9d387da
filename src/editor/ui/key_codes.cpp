// SPDX-License-Identifier: GPL-3.0-or-later
#include "key_codes.h"

#include <QKeyEvent>

namespace lumetra {

int KeyCode(const QKeyEvent& key) {
    const int k = key.key();
    // Digits map to 48 to 57, or to 96 to 105 when the key comes from the keypad: keypad 7 gives
    // 96 + 7 = 103.
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (key.modifiers() & Qt::KeypadModifier ? 96 : 48) + (k - Qt::Key_0);
    // Each remaining key the rules use takes one fixed code.
    switch (k) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
            return 9;
        // Return and Enter both give 13.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        default:
            return 0;
    }
}

}  // namespace lumetra

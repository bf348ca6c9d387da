/*
 * Moves a flash one step per timer tick, once more than half a second has passed since the last
 * step: from button face through three colours in turn, then back to button face, which ends it.
 */
#include "colour_flash.h"

namespace lumetra {

bool AdvanceColourFlash(FlashState& s, float now) {
    if (!s.active || !(now > s.stepTime + 0.5f)) return false;
    s.stepTime = now;
    switch (s.colour) {
        case kButtonFaceColour: s.colour = 0x0000FF; break;
        case 0x0000FF: s.colour = 0x00FF00; break;
        case 0x00FF00: s.colour = 0xFF0000; break;
        default:
            s.colour = kButtonFaceColour;
            s.active = false;
    }
    return true;
}

}  // namespace lumetra

#include "option_interplay.h"

namespace lumetra {

OptionControls ApplyOptionInterplay(OptionControls c) {
    const bool lights = c.checked[kLightActive];
    for (int box : {kLightSoftOn, kLightSoftOff, kDualLfos, kSpecialLfo1, kSpecialLfo2}) c.enabled[box] = lights;

    // The sound row's "Soft on" is not among these: it stays available without sound.
    const bool sound = c.checked[kSoundActive];
    for (int box : {kSpecialSound, kSoundSoftOff, kBinBeat, kSoundMod, kDualBinBeats}) c.enabled[box] = sound;
    c.soundTablesEnabled = sound;

    auto on = [&c](int box) { return c.enabled[box] && c.checked[box]; };
    c.enabled[kDualBinBeats] = on(kBinBeat);
    c.ch2FreqEnabled = on(kDualLfos) || on(kDualBinBeats);
    c.enabled[kSync] = (lights || sound) && !on(kDualLfos);
    return c;
}

}  // namespace lumetra

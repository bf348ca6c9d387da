// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <initializer_list>

#include "editor/core/option_boxes.h"

namespace lumetra {
namespace {

// Starts with every box enabled and checks only the listed boxes, so any disabled box in the
// result comes from ApplyOptionInterplay.
OptionControls Checked(std::initializer_list<int> boxes) {
    OptionControls c;
    c.enabled.fill(true);
    for (int box : boxes) c.checked[box] = true;
    return c;
}

TEST(OptionInterplay, ClearingLightsActiveDisablesTheLightOptions) {
    // Light-active is unchecked here. The light boxes are disabled but stay checked, channel 2
    // frequency is disabled, and Sync stays enabled because sound is active.
    OptionControls c = ApplyOptionInterplay(Checked({kSoundActive, kDualLfos}));
    for (int box : {kLightSoftOn, kLightSoftOff, kDualLfos, kSpecialLfo1, kSpecialLfo2})
        EXPECT_FALSE(c.enabled[box]) << box;
    // Disabled, not cleared.
    EXPECT_TRUE(c.checked[kDualLfos]);
    EXPECT_FALSE(c.ch2FreqEnabled);
    EXPECT_TRUE(c.enabled[kSync]);
}

TEST(OptionInterplay, ClearingSoundActiveDisablesTheSoundOptionsButNotItsSoftOn) {
    // With sound-active unchecked, the sound boxes and sound tables are disabled. Sound soft-on
    // and NoBioFdCtrl stay enabled.
    OptionControls c = ApplyOptionInterplay(Checked({kLightActive, kBinBeat, kDualBinBeats}));
    for (int box : {kSpecialSound, kSoundSoftOff, kBinBeat, kSoundMod, kDualBinBeats})
        EXPECT_FALSE(c.enabled[box]) << box;
    EXPECT_FALSE(c.soundTablesEnabled);
    EXPECT_TRUE(c.enabled[kSoundSoftOn]);
    EXPECT_TRUE(c.enabled[kNoBioFdCtrl]);
}

TEST(OptionInterplay, ChannelTwoAndSyncFollowTheDualOptions) {
    const struct {
        std::initializer_list<int> checked;
        bool dualBinBeatsEnabled;
        bool ch2Freq;
        bool sync;
    } cases[] = {
        {{}, false, false, false},
        {{kLightActive}, false, false, true},
        {{kLightActive, kDualLfos}, false, true, false},
        // "Dual LFOs" without lights is disabled and neither opens channel 2 nor blocks "Sync".
        {{kSoundActive, kDualLfos}, false, false, true},
        {{kSoundActive, kDualBinBeats}, false, false, true},
        {{kSoundActive, kBinBeat}, true, false, true},
        {{kSoundActive, kBinBeat, kDualBinBeats}, true, true, true},
        {{kLightActive, kDualBinBeats, kBinBeat}, false, false, true},
        {{kLightActive, kSoundActive, kDualLfos, kBinBeat, kDualBinBeats}, true, true, false},
    };
    // Counts rows only to label failure messages.
    int row = 0;
    for (const auto& c : cases) {
        OptionControls out = ApplyOptionInterplay(Checked(c.checked));
        EXPECT_EQ(out.enabled[kDualBinBeats], c.dualBinBeatsEnabled) << "row " << row;
        EXPECT_EQ(out.ch2FreqEnabled, c.ch2Freq) << "row " << row;
        EXPECT_EQ(out.enabled[kSync], c.sync) << "row " << row;
        ++row;
    }
}

// Starts with everything disabled. With both lights and sound active, all of it is re-enabled
// except dual bin beats, which needs bin beat checked.
TEST(OptionInterplay, ReEnablesWhatAnEarlierClickDisabled) {
    OptionControls c = Checked({kLightActive, kSoundActive});
    c.enabled.fill(false);
    c.soundTablesEnabled = false;
    OptionControls out = ApplyOptionInterplay(c);
    for (int box : {kLightSoftOn, kLightSoftOff, kSync, kSoundSoftOff, kBinBeat, kSoundMod, kDualLfos,
                    kSpecialLfo1, kSpecialSound, kSpecialLfo2})
        EXPECT_TRUE(out.enabled[box]) << box;
    EXPECT_FALSE(out.enabled[kDualBinBeats]);
    EXPECT_TRUE(out.soundTablesEnabled);
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the link talks to the simulated Lumetra, and whether its device view has been
// shown once. Kept in a file of its own in the home folder, so the settings file keeps the
// last real port slot and reads in every release as before.
#pragma once

#include "common/qt/home_folder.h"

namespace lumetra {

inline constexpr const char* kSimulatedPortFileName = "SimulatedLumetra.ini";

struct SimulatedPortSetting {
    bool chosen = false;     // "Simulated Lumetra" is the port
    bool viewShown = false;  // the device view has opened by itself once

    static SimulatedPortSetting load(const HomeFolder& home);
    // Failures are not reported: the choice is then simply asked again next time.
    void store(const HomeFolder& home) const;
};

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The font the session table is printed in, as the settings file keeps it.
#pragma once

#include <string>

namespace lumetra {

struct PrinterFontSetting {
    std::string name;
    float size = 10;
    bool bold = false;
    bool italic = false;
    double listPosition = 0;  // position of the font in the print setup's font list
};

}  // namespace lumetra

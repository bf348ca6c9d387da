// SPDX-License-Identifier: GPL-3.0-or-later
// Letters typed on the segment buffer fields or its slider that switch the conversion
// tools on ("KESTRAL") and off ("GLYPH").
#pragma once

#include <string>

namespace lumetra {

enum class HiddenKeyEffect { None, ShowConversionTools, HideConversionTools };

class HiddenKeySequence {
public:
    HiddenKeyEffect Type(char key);
    const std::string& TypedKeys() const { return typed_; }

private:
    std::string typed_;
};

// What lblFakeToolBar(10) and the conversion menu items show in either mode.
struct ConversionToolsLook {
    const char* caption;
    const char* tip;
    bool menusVisible;  // mnuConvrtSX, mnuSeshnIncFile, mnuViewADC, mnuViewCode
};
ConversionToolsLook ConversionToolsLookFor(bool shown);

}  // namespace lumetra

// ShadeBufferRows: the row of the selected field looks editable, the other row greyed.
#pragma once

#include <cstdint>

namespace lumetra {

struct FieldShade {
    std::uint32_t back;  // platform system colour codes
    std::uint32_t fore;
};

FieldShade ShadeOfField(int field, int selectedParm, bool enabled);

}  // namespace lumetra

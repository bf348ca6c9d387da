// After the program corrects something on its own, the main window's background steps
// through red, green and blue once, half a second a step, so the user notices.
#pragma once

#include <cstdint>

namespace lumetra {

inline constexpr std::uint32_t kButtonFaceColour = 0x8000000F;  // system colour code

struct FlashState {
    bool active = false;   // ReportFlag
    float stepTime = 0;    // ReportTime: seconds since midnight of the last step
    std::uint32_t colour = kButtonFaceColour;
};

// One timer tick at `now` (seconds since midnight). Returns true when the colour changed.
bool AdvanceColourFlash(FlashState& state, float now);

}  // namespace lumetra

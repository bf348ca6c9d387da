// The "Select Segment Boundaries" dialog fraSelctSegs: its keys and its Okay button.
#pragma once

#include <optional>
#include <string_view>

#include "selection.h"

namespace lumetra {

inline constexpr int kKeyTab = 9;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyDown = 40;

enum class BoundaryBox { Start, Finish };  // txtStrtSeg, txtFinSeg
enum class BoundaryKeyAction { None, FocusStart, FocusFinish, PressOkay };

BoundaryKeyAction BoundaryKey(BoundaryBox box, int keyCode);

// cmdOkSB: a refused entry changes nothing, leaves the dialog open and shows no message;
// the reason goes to the log.
struct BoundaryOutcome {
    std::optional<Selection> selection;  // widened over biofeedback pairs
    std::optional<LogNote> refusal;
};
BoundaryOutcome ApplyBoundaries(std::string_view startText, std::string_view finishText,
                                const SessionRecords& records);

}  // namespace lumetra

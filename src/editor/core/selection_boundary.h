// The "Select Segment Boundaries" dialog fraSelctSegs: its keys and its Okay button.
#pragma once

#include <optional>
#include <string_view>

#include "key_codes.h"
#include "selection.h"

namespace lumetra {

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

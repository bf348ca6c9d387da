/*
 * Handles the boundary dialog's keys and its Okay button. BoundaryKey turns a key in either box
 * into a focus move or an Okay press. ApplyBoundaries reads both boxes as segment numbers and
 * refuses, with one log note under the Okay context, a non-number, a value outside 1 … total or a
 * start after the finish. Otherwise it returns the selection widened over biofeedback pairs.
 */
#include "selection_boundary.h"

#include <string>

namespace lumetra {
namespace {

constexpr const char* kOkayContext = "cmdOkSB_Click ";

BoundaryOutcome Refuse(std::string message) {
    return {std::nullopt, LogNote{kOkayContext, std::move(message)}};
}

}  // namespace

BoundaryKeyAction BoundaryKey(BoundaryBox box, int keyCode) {
    const bool forward = keyCode == kKeyEnter || keyCode == kKeyTab || keyCode == kKeyDown;
    if (box == BoundaryBox::Start)
        return forward ? BoundaryKeyAction::FocusFinish : BoundaryKeyAction::None;
    if (forward) return BoundaryKeyAction::PressOkay;
    return keyCode == kKeyUp ? BoundaryKeyAction::FocusStart : BoundaryKeyAction::None;
}

BoundaryOutcome ApplyBoundaries(std::string_view startText, std::string_view finishText,
                                const SessionRecords& records) {
    const std::string startShown(startText), finishShown(finishText);
    const auto start = SegmentNumberText(startText);
    if (!start) return Refuse(startShown + " 'txtStrtSeg.Text' is not numeric. ");
    const auto finish = SegmentNumberText(finishText);
    if (!finish) return Refuse(finishShown + " 'txtFinSeg.Text' is not numeric. ");
    // Both bounds checks name the accepted range in their note, for example "--- 1 : 12" for a
    // session of twelve records.
    const std::string total = std::to_string(records.total);
    if (*start < 1 || *start > records.total)
        return Refuse(startShown + " 'txtStrtSeg.Text' is not in bounds. --- 1 : " + total);
    if (*finish < 1 || *finish > records.total)
        return Refuse(finishShown + " 'txtFinSeg.Text' is not in bounds. --- 1 : " + total);
    // Equal start and finish are accepted and select one record before widening.
    if (*start > *finish) return Refuse(startShown + " 'txtStrtSeg' > 'txtFinSeg'.");
    return {WidenForPairs({*start, *finish}, records), std::nullopt};
}

}  // namespace lumetra

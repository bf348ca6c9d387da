// SPDX-License-Identifier: GPL-3.0-or-later
#include "selection.h"

#include <algorithm>
#include <cmath>

namespace lumetra {
namespace {

// Context under which every counter repair note is logged.
constexpr const char* kRefreshLogContext = "SetSomeValus";
// Larger numbers than a session can hold are still numbers; the bound checks refuse them.
constexpr std::size_t kMaxDigits = 9;

}  // namespace

// Only spaces are trimmed; text that is empty, all blanks, signed, containing a tab or longer than
// nine characters is not a number, and nine digits always fit in an int.
std::optional<int> SegmentNumberText(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (text.size() > kMaxDigits) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

TablePress PressRow(int row, int segment) {
    // The anchor is at least 1 even when the pressed row shows segment 0 or less; `row` is 0-based
    // and `downRow` 1-based.
    const int anchor = std::max(segment, 1);
    return {anchor, row + 1, {anchor, anchor}};
}

DragBase DragBaseRow(int downRow) {
    // A press row of 0 or less falls back to row 0 and carries the message for the user.
    if (downRow >= 1) return {downRow - 1, std::nullopt};
    return {0, MessageBoxText{"", {"<lblGrid_MouseMove> 'temp' calculated to < 0"}}};
}

TableDrag DragTo(int anchor, int baseSegment, double y, int rowPitch, int total) {
    // Whole rows above the pressed cell count from -1, so floor rather than truncation.
    const int offset = static_cast<int>(std::floor(y / rowPitch));
    // The slider value stays within 1 … total, and within 1 … 1 for an empty session.
    const int value = std::clamp(baseSegment + offset, 1, std::max(total, 1));
    // The selection is ordered so that start ≤ finish whichever way the drag went.
    const Selection selection =
        value > anchor ? Selection{anchor, value} : Selection{value, anchor};
    return {value, selection};
}

Selection WidenForPairs(Selection s, const SessionRecords& records) {
    // A broken pair at either end of the session must not widen past it.
    if (s.start > 1 && records.kindOf(s.start) == SegmentKind::Biofeedback2) --s.start;
    if (s.finish < records.total && records.kindOf(s.finish) == SegmentKind::Biofeedback1)
        ++s.finish;
    return s;
}

// An empty session still selects record 1 alone.
Selection SelectAll(int total) { return {1, std::max(total, 1)}; }

CounterRepair RepairCounters(const TableCounters& in) {
    // Output starts as a copy of the input; when a caption is not numeric it comes back unchanged
    // apart from the notes.
    CounterRepair out{in, {}};
    TableCounters& c = out.counters;
    auto note = [&](std::string message) {
        out.notes.push_back({kRefreshLogContext, std::move(message)});
    };
    const auto start = SegmentNumberText(c.startCaption);
    const auto finish = SegmentNumberText(c.finishCaption);
    if (!finish) note(" 'lblFinSeg.Caption' is not numeric. = " + c.finishCaption);
    if (!start) note(" 'lblStrtSeg.Caption' is not numeric. = " + c.startCaption);
    if (!start || !finish) return out;

    // Every repair is made in one pass: a structure edit can leave several counters out of
    // bounds at once, and a selection past the end would let a range edit touch missing records.
    int s = *start, f = *finish;
    // The total is fixed first because every other bound depends on it.
    if (c.total < 1) {
        note(" 'TotalNumbrOfRecrds' < 1. = " + std::to_string(c.total));
        c.total = 1;
    }
    if (c.current < 1) {
        note(" 'CurrentRecrdNum' < 1. = " + std::to_string(c.current));
        c.current = 1;
    } else if (c.current > c.total) {
        note(" 'CurrentRecrdNum' > 'TotalNumbrOfRecrds'. = " + std::to_string(c.current));
        c.current = c.total;
    }
    // Order matters: start is bounded, then finish is raised to the start, then lowered to the
    // total, leaving 1 ≤ s ≤ f ≤ total; total 5 with captions "7" and "3" gives "5" and "5".
    if (s < 1) {
        note(" 'lblStrtSeg' < 1. = " + std::to_string(s));
        s = 1;
    } else if (s > c.total) {
        note(std::to_string(s) + " 'lblStrtSeg' > 'TotalNumbrOfRecrds'.");
        s = c.total;
    }
    if (s > f) {
        note(std::to_string(s) + " 'lblStrtSeg' > 'lblFinSeg'.");
        f = s;
    }
    if (f > c.total) {
        note(std::to_string(f) + " 'lblFinSeg' > 'TotalNumbrOfRecrds'.");
        f = c.total;
    }
    // The captions are rewritten even when nothing was repaired, so " 3 " comes back as "3".
    c.startCaption = std::to_string(s);
    c.finishCaption = std::to_string(f);
    return out;
}
namespace {

constexpr const char* kOkayContext = "cmdOkSB_Click ";

BoundaryOutcome Refuse(std::string message) {
    return {std::nullopt, LogNote{kOkayContext, std::move(message)}};
}

}  // namespace

BoundaryKeyAction BoundaryKey(BoundaryBox box, int keyCode) {
    // In the start box a forward key moves to the finish box and any other key does nothing; in
    // the finish box a forward key presses Okay and Up goes back to the start box.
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
    // The first failed check refuses the entry, with the text as typed shown in the note; the
    // start box is judged before the finish box.
    if (!start) return Refuse(startShown + " 'txtStrtSeg.Text' is not numeric. ");
    const auto finish = SegmentNumberText(finishText);
    if (!finish) return Refuse(finishShown + " 'txtFinSeg.Text' is not numeric. ");
    const std::string total = std::to_string(records.total);
    if (*start < 1 || *start > records.total)
        return Refuse(startShown + " 'txtStrtSeg.Text' is not in bounds. --- 1 : " + total);
    if (*finish < 1 || *finish > records.total)
        return Refuse(finishShown + " 'txtFinSeg.Text' is not in bounds. --- 1 : " + total);
    if (*start > *finish) return Refuse(startShown + " 'txtStrtSeg' > 'txtFinSeg'.");
    // Widening only reaches neighbours inside the session, so a selection that passed the bounds
    // checks stays within 1 … total.
    return {WidenForPairs({*start, *finish}, records), std::nullopt};
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// Edits of every regular segment in the selected range: Set All of one parameter and the
// right-button copies of a check box or a sound table. They work on the session in memory;
// the window writes back only the records listed as changed, and marks the session changed
// when any are.
#pragma once

#include <string>
#include <vector>

#include "range_edits_range.h"
#include "session/core/segment_record.h"

namespace lumetra {

struct RangeEditResult {
    RecordRange range;              // the repaired range, for the captions
    std::vector<int> changed;       // 1-based record numbers, ascending
    std::vector<LogNote> log;
    std::vector<MessageBoxText> boxes;
};

struct MassChangeResult {
    bool error = false;  // "Error": the value was not usable and nothing changed
    RangeEditResult edit;
};

// Set All: writes `value` (as typed, in the PC's number format; the time as its text)
// into field `selectedField` (1 to 11) of every regular segment of the range. Numbers are
// held to the field's accepted range, as the buffer does.
MassChangeResult DoMassChange(std::vector<SegmentRecord>& session, const RangeCaptions& captions,
                              int selectedField, const std::string& value, char decimalSep);

// chkSegCtrl(box) right button: the box's state onto the range; "Soft on" always stays in
// record 1 and "Soft off" in the last record.
RangeEditResult CopyOptionBoxToRange(std::vector<SegmentRecord>& session, const RangeCaptions& captions,
                                     int box, bool checked, char decimalSep);

// optSndTable(table) right button: sound table 0 to 3 onto the range.
RangeEditResult CopySoundTableToRange(std::vector<SegmentRecord>& session, const RangeCaptions& captions,
                                      int table);

}  // namespace lumetra

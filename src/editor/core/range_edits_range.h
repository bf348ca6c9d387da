// SPDX-License-Identifier: GPL-3.0-or-later
// The selected range lblStrtSeg … lblFinSeg as range edits check and repair it.
#pragma once

#include <string>
#include <vector>

#include "common/core/table_reports.h"

namespace lumetra {

// The two captions as the window shows them.
struct RangeCaptions {
    std::string start;
    std::string finish;
};

// Inclusive, 1-based; empty when the session has no records.
struct RecordRange {
    int start = 1;
    int finish = 0;

    bool empty() const { return finish < start; }
    bool operator==(const RecordRange&) const = default;
};

// Every finding goes to the log; the sound table copy also shows two of them in a box
// (no title of its own: the window's usual caption).
struct RepairedRange {
    RecordRange range;
    std::vector<LogNote> log;
    std::vector<MessageBoxText> boxes;
};

// Set All's repairs: the captions read as plain numbers (no number gives 0), a finish
// beyond the session or before the start pulled in. A start beyond the session ends as the
// last record alone, so the edit never reaches past the session.
RepairedRange RepairMassChangeRange(const RangeCaptions& captions, int total);

// The sound table copy's repairs, with its two message boxes.
RepairedRange RepairSoundTableRange(const RangeCaptions& captions, int total);

// The check box copy repairs nothing: a caption that is not a number in the PC's format or
// a range outside the session is logged and the copy does not happen (range empty).
RepairedRange CheckOptionCopyRange(const RangeCaptions& captions, int total, char decimalSep);

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_plan.h"

#include <algorithm>
#include <system_error>

#include "devicelink/core/live_messages.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"

namespace lumetra {

std::vector<SegmentRecord> PlanSingleSegment(const SegmentRecord& editorBuffer,
                                             std::optional<int> shownSegNum) {
    SegmentRecord record = editorBuffer;
    // Without a shown number the record goes as number 0, which the run labels "Buffer"; the
    // buffer copy is not re-coded, only given the run mark.
    record.SegNum = static_cast<std::int16_t>(shownSegNum.value_or(0));
    std::vector<SegmentRecord> records{record};
    MarkRunStart(records);
    return records;
}

std::vector<SegmentRecord> PlanSegmentRange(const std::vector<SegmentRecord>& session, int first,
                                            int last) {
    const int total = static_cast<int>(session.size());
    if (total == 0) return {};
    // Clamped into 1 to total, with last never before first: with 5 records, 0 to 9 becomes 1 to
    // 5.
    first = std::clamp(first, 1, total);
    last = std::clamp(last, first, total);
    // Record `first` sits at index first - 1. A range starting on a pair's second half takes in
    // its first half, and one ending on a first half takes in its second: 3 to 4 with record 3
    // Biofeedback2 and record 4 Biofeedback1 becomes 2 to 5.
    if (first > 1 && session[first - 1].kind() == SegmentKind::Biofeedback2) --first;
    if (last < total && session[last - 1].kind() == SegmentKind::Biofeedback1) ++last;

    std::vector<SegmentRecord> records(session.begin() + (first - 1), session.begin() + last);
    for (int n = first; n <= last; ++n)
        RecodeSegment(records[n - first], n, total, RecodeOptions{.preparingRun = true});
    MarkRunStart(records);
    return records;
}

void MarkRunStart(std::vector<SegmentRecord>& records) {
    if (!records.empty()) records.front().KindFlags |= kRunMarkBit;
}

void WriteRunFile(const std::filesystem::path& file, const std::vector<SegmentRecord>& records) {
    RemoveRunFile(file);
    try {
        RecordFile run(file, RecordFile::Mode::CreateEmpty);
        run.writeAll(records);
    } catch (const FileError&) {
    }
}

void RemoveRunFile(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

}  // namespace lumetra

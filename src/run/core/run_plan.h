// SPDX-License-Identifier: GPL-3.0-or-later
// The segments a run sends, in running order, as the three run buttons choose them, and the
// scratch file "Segs2Run.tmp" that holds them while the run lasts.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "session/core/segment_record.h"

namespace lumetra {

inline constexpr const char* kRunFileName = "Segs2Run.tmp";

// The run buttons cmdRT(0..2).
enum class RunCommand { Segment = 0, Session = 1, Segments = 2 };

// "Run Segment": the editor buffer alone, numbered as shown in the editor when a session is
// open and 0 ("Buffer") otherwise.
std::vector<SegmentRecord> PlanSingleSegment(const SegmentRecord& editorBuffer,
                                             std::optional<int> shownSegNum);

// "Run Session" (first 1, last = the session's total) and "Run Segments" (the selected
// range): records first to last, each re-coded for a run under its session number.
// The range is kept inside the session and widened so that no biofeedback pair is cut:
// half a pair would leave the device with a parameter block it cannot complete.
std::vector<SegmentRecord> PlanSegmentRange(const std::vector<SegmentRecord>& session, int first,
                                            int last);

// Record 1 carries the run mark, as the device receives it on every pass.
void MarkRunStart(std::vector<SegmentRecord>& records);

// Replaces the run file with the records. Failures are not reported: the run sends from
// the records it was started with, the file is only their scratch copy.
void WriteRunFile(const std::filesystem::path& file, const std::vector<SegmentRecord>& records);
void RemoveRunFile(const std::filesystem::path& file);

}  // namespace lumetra

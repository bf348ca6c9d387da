// SPDX-License-Identifier: GPL-3.0-or-later
// The check command's report: findings per file as text lines or as JSON.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "check/core/check_finding.h"
#include "check/core/check_thresholds.h"

namespace lumetra {

struct CheckedFile {
    std::string file;
    std::vector<Finding> findings{};
    // An album's sessions, each under it in the report.
    std::vector<CheckedFile> sessions{};
    // A session already checked earlier on the command line or in an album is named again
    // but not checked twice; `firstPlace` says which album session it was, if one.
    bool checkedAbove = false;
    std::string firstPlace{};
};

// Each file with its findings and tally; an album's sessions follow it, indented.
void WriteCheckText(const CheckThresholds& thresholds, const std::vector<CheckedFile>& files,
                    char decimalSep, std::ostream& out);
// {"thresholds": {...}, "files": [{"file", "findings": [{"severity", "code", "segments",
// "message", "values", "fix"}], "errors", "warnings", "notes"}]}; an album also has
// "sessions": [the same for each session], a session checked before only "file" and
// "checkedAbove".
void WriteCheckJson(const CheckThresholds& thresholds, const std::vector<CheckedFile>& files,
                    std::ostream& out);

}  // namespace lumetra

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
    std::vector<Finding> findings;
};

void WriteCheckText(const CheckThresholds& thresholds, const std::vector<CheckedFile>& files,
                    char decimalSep, std::ostream& out);
// {"thresholds": {...}, "files": [{"file", "findings": [{"severity", "code", "segments",
// "message", "values", "fix"}], "errors", "warnings", "notes"}]}
void WriteCheckJson(const CheckThresholds& thresholds, const std::vector<CheckedFile>& files,
                    std::ostream& out);

}  // namespace lumetra

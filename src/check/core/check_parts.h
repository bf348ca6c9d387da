// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the session check, each adding its findings; shared by session_check.cpp.
#pragma once

#include <string>
#include <vector>

#include "check_finding.h"
#include "check_thresholds.h"
#include "session/core/segment_record.h"

namespace lumetra {

// What the check reads of a session: the records as stored and as the device gets them.
struct CheckInput {
    const std::vector<SegmentRecord>& records;
    // Each record with its device bytes derived from its values and its last-segment mark
    // set for its place, as the upload sends it; special records as stored.
    std::vector<SegmentRecord> derived;
    const CheckThresholds& thresholds;
    char decimalSep;
};

// Record n of a session of `total` with its device bytes derived from its values.
SegmentRecord DerivedRecord(const SegmentRecord& record, int n, int total);

void CheckStructure(const CheckInput& in, std::vector<Finding>& out);
void CheckValues(const CheckInput& in, std::vector<Finding>& out);
void CheckTransitions(const CheckInput& in, std::vector<Finding>& out);
void CheckFlicker(const CheckInput& in, std::vector<Finding>& out);
void CheckTotals(const CheckInput& in, std::vector<Finding>& out);

// A finding of `code` about segments first to last.
Finding MakeFinding(FindingCode code, int first, int last, std::string message);

// "12.3" with one decimal, under the separator.
std::string OneDecimal(double value, char decimalSep);
// "7:28.0", or "1:02:03.4" from an hour on.
std::string PlayTimeText(long long tenths, char decimalSep);

}  // namespace lumetra

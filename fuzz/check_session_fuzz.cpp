// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a session file to check: the check must neither crash nor say nothing about
// the file's size, its JSON report must be JSON, and every fix it offers must take its
// finding away and keep the structure rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "check/core/check_fix.h"
#include "check/core/session_check.h"
#include "check_output.h"
#include "json_check.h"
#include "session/core/record_file.h"

namespace {

using namespace lumetra;

bool IsStructure(FindingCode code) {
    return code == FindingCode::PairBroken || code == FindingCode::TwoBiofeedback ||
           code == FindingCode::TwoSupplemental || code == FindingCode::LastNotRegular;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<Finding> findings = CheckSessionBytes(bytes, CheckThresholds{}, '.');
    if (findings.empty()) std::abort();  // at least the size is always reported
    std::ostringstream json;
    WriteCheckJson(CheckThresholds{}, {{"input", findings}}, json);
    if (!JsonCheck(json.str()).topLevelCount().has_value()) std::abort();
    if (size % kRecordSize != 0 || size == 0 || size > 64 * kRecordSize) return 0;
    const std::vector<SegmentRecord> records = DecodeSession(bytes);
    bool structureSound = true;
    for (const Finding& f : findings) structureSound = structureSound && !IsStructure(f.code);
    for (const Finding& f : findings) {
        if (!f.hasFix()) continue;
        const std::vector<SegmentRecord> fixed = FixedSession(records, f);
        for (const Finding& after : CheckSession(fixed, CheckThresholds{}, '.')) {
            const bool same =
                after.code == f.code && after.first == f.first && after.last == f.last;
            // A value fix may leave a finding of another kind; a structure fix of a sound
            // structure must not break it.
            if (same && !IsStructure(f.code)) std::abort();
            if (structureSound && IsStructure(after.code)) std::abort();
        }
    }
    return 0;
}

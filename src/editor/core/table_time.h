// The time panel fraTimeManager: the device's playing time up to and after the slider's segment.
#pragma once

#include <string>

#include "table_records.h"

namespace lumetra {

struct TimeTotals {
    std::string throughSlider;  // lblTimeTrack(0): records 1 through the slider's record
    std::string afterSlider;    // lblTimeTrack(1): the records after it through the last
};

TimeTotals SessionTimeTotals(const SessionRecords& records, int sliderRecord);

}  // namespace lumetra

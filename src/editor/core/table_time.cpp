/*
 * Turns the device's playing time before and after the slider's record, clamped to 0 through the
 * total, into the time panel's two texts.
 */
#include "table_time.h"

#include <algorithm>

#include "session/core/segment_coding.h"

namespace lumetra {

TimeTotals SessionTimeTotals(const SessionRecords& records, int sliderRecord) {
    const long long before = records.tenthsThrough(std::clamp(sliderRecord, 0, records.total));
    return {TrackTimeText(before), TrackTimeText(records.tenthsThrough(records.total) - before)};
}

}  // namespace lumetra

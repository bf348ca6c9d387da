#include "table_time.h"

#include <algorithm>

#include "session/core/segment_coding.h"

namespace lumetra {

TimeTotals SessionTimeTotals(const SessionRecords& records, int sliderRecord) {
    const int split = std::clamp(sliderRecord, 0, records.total);
    long long before = 0, after = 0;
    for (int n = 1; n <= records.total; ++n)
        (n <= split ? before : after) += DeviceTenths(records.read(n));
    return {TrackTimeText(before), TrackTimeText(after)};
}

}  // namespace lumetra

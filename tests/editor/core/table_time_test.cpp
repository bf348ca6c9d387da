// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "editor/core/table_records.h"
#include "table_test_records.h"

namespace lumetra {
namespace {

using testing::RecordsOfKinds;
using testing::ViewOf;

// Regular records of 60 s (TimeCode 150, scale 1: 600 tenths), special ones in between.
class TimeTotalsTest : public ::testing::Test {
protected:
    // Only the regular records of "RABRSR" (records 1, 4 and 6) get 60 s each, so the whole
    // session plays 3 minutes.
    void SetUp() override {
        for (SegmentRecord& r : records) {
            if (!r.isRegular()) continue;
            r.TimeCode = 150;
            r.CodeBits = 1;
        }
    }
    std::vector<SegmentRecord> records = RecordsOfKinds("RABRSR");
};

// throughSlider sums the records up to and including the slider record, and afterSlider sums the
// rest. Slider 1 gives record 1 (1 min) against records 4 and 6 (2 min). Slider 6 leaves nothing
// after.
TEST_F(TimeTotalsTest, SplitsAtTheSliderRecord) {
    const SessionRecords view = ViewOf(records);
    EXPECT_EQ(SessionTimeTotals(view, 1).throughSlider, "00:01:00");
    EXPECT_EQ(SessionTimeTotals(view, 1).afterSlider, "00:02:00");
    // Special records carry no playing time.
    EXPECT_EQ(SessionTimeTotals(view, 5).throughSlider, "00:02:00");
    EXPECT_EQ(SessionTimeTotals(view, 6).afterSlider, "00:00:00");
}

// Slider 0 puts every record after the slider, and slider 99 puts every record through it. Neither
// drops any time.
TEST_F(TimeTotalsTest, SliderOutsideTheSessionStillSumsEverything) {
    const SessionRecords view = ViewOf(records);
    EXPECT_EQ(SessionTimeTotals(view, 0).afterSlider, "00:03:00");
    EXPECT_EQ(SessionTimeTotals(view, 99).throughSlider, "00:03:00");
}

}  // namespace
}  // namespace lumetra

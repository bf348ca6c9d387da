// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <string>

#include "editor/core/selection.h"
#include "table_test_records.h"

namespace lumetra {
namespace {

using testing::RecordsOfKinds;
using testing::ViewOf;

// One refusal case: the texts typed into the start and finish boxes, the message expected in the
// refusal note, and a name that becomes the test's suffix.
struct RefusalCase {
    const char* name;
    const char* start;
    const char* finish;
    const char* message;
};

class BoundaryRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// Ten regular records give the bounds 1 : 10 that the messages quote. Every case must produce no
// selection and exactly one note with the context "cmdOkSB_Click " (trailing space included) and
// the case's message.
TEST_P(BoundaryRefusalTest, ChangesNothingAndLogsWhy) {
    const auto records = RecordsOfKinds("RRRRRRRRRR");
    const RefusalCase& c = GetParam();
    // The box texts go in raw, so trimming, numeric parsing and bounds checks all happen inside
    // ApplyBoundaries.
    const BoundaryOutcome outcome = ApplyBoundaries(c.start, c.finish, ViewOf(records));
    EXPECT_FALSE(outcome.selection);
    // Each message starts with the offending box text, so an empty start text yields a message
    // that begins with a space.
    EXPECT_EQ(outcome.refusal, (LogNote{"cmdOkSB_Click ", c.message}));
}

// Reversed boxes are reported with their own message, not as out of bounds. When both boxes hold
// 11, only the start box is named. Zero is parsed as a number and then refused by the bounds
// check. An empty text, letters and a fraction are refused as not numeric.
INSTANTIATE_TEST_SUITE_P(
    Refusals, BoundaryRefusalTest,
    ::testing::Values(
        RefusalCase{"StartFinishReversed", "7", "3", "7 'txtStrtSeg' > 'txtFinSeg'."},
        RefusalCase{"StartAboveCount", "11", "11",
                    "11 'txtStrtSeg.Text' is not in bounds. --- 1 : 10"},
        RefusalCase{"FinishAboveCount", "2", "12",
                    "12 'txtFinSeg.Text' is not in bounds. --- 1 : 10"},
        RefusalCase{"StartZero", "0", "3", "0 'txtStrtSeg.Text' is not in bounds. --- 1 : 10"},
        RefusalCase{"StartEmpty", "", "3", " 'txtStrtSeg.Text' is not numeric. "},
        RefusalCase{"FinishNotNumeric", "2", "abc", "abc 'txtFinSeg.Text' is not numeric. "},
        // A fraction is no segment number.
        RefusalCase{"StartFraction", "2.5", "3", "2.5 'txtStrtSeg.Text' is not numeric. "}),
    [](const auto& info) { return std::string(info.param.name); });

// In "RABRRABR" an A and the B after it form a pair, at records 2-3 and 6-7. Start 3 is a pair's
// second record, so it moves back to 2. Finish 6 is a pair's first record, so it moves on to 7,
// giving {2, 7}.
TEST(BoundaryOkayTest, TakesTheRangeWidenedOverPairs) {
    const auto records = RecordsOfKinds("RABRRABR");
    const SessionRecords view = ViewOf(records);
    EXPECT_EQ(ApplyBoundaries("3", "6", view).selection, (Selection{2, 7}));
    // Spaces around a box text are trimmed, and start equal to finish selects a single segment.
    EXPECT_EQ(ApplyBoundaries(" 5 ", "5", view).selection, (Selection{5, 5}));
    // The whole session, 1 to 8, already holds both pairs complete, so it is not refused.
    EXPECT_FALSE(ApplyBoundaries("1", "8", view).refusal);
}

// Enter, Tab and Down all act alike: in the start box they move focus to the finish box, and in
// the finish box they press Okay.
TEST(BoundaryKeyTest, EnterTabAndDownMoveOnUpMovesBack) {
    for (int key : {kKeyEnter, kKeyTab, kKeyDown}) {
        EXPECT_EQ(BoundaryKey(BoundaryBox::Start, key), BoundaryKeyAction::FocusFinish);
        EXPECT_EQ(BoundaryKey(BoundaryBox::Finish, key), BoundaryKeyAction::PressOkay);
    }
    // Up only moves back from the finish box. Up in the start box and ordinary characters such as
    // '5' return None, leaving the key to the box itself.
    EXPECT_EQ(BoundaryKey(BoundaryBox::Finish, kKeyUp), BoundaryKeyAction::FocusStart);
    EXPECT_EQ(BoundaryKey(BoundaryBox::Start, kKeyUp), BoundaryKeyAction::None);
    EXPECT_EQ(BoundaryKey(BoundaryBox::Finish, '5'), BoundaryKeyAction::None);
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <string>

#include "editor/core/table_view.h"

namespace lumetra {
namespace {

// Each case is one click: the kind of segment shown in the row, the segment number and the clicked
// column, then the action ClickCell must answer and the record the opened editor works on.
struct ClickCase {
    const char* name;
    SegmentKind kind;
    int segment, column;
    CellClickAction action;
    int editorRecord;
};

class ClickCellTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickCellTest, OpensTheRightEditor) {
    const ClickCase& c = GetParam();
    // Besides the action and the editor record, the test checks that the click's field is always
    // the clicked column itself.
    const CellClick click = ClickCell(c.kind, c.segment, c.column);
    EXPECT_EQ(click.action, c.action);
    EXPECT_EQ(click.field, c.column);
    EXPECT_EQ(click.editorRecord, c.editorRecord);
}

// Column 0 edits a regular row but only selects a special one. A click on the second record of a
// biofeedback pair opens the editor on the record before it (segment 3 gives record 2). A click on
// a pair's number cell selects the clicked record itself. The lambda names each instance after its
// case.
INSTANTIATE_TEST_SUITE_P(
    Clicks, ClickCellTest,
    ::testing::Values(
        ClickCase{"RegularNumber", SegmentKind::Regular, 4, 0, CellClickAction::EditField, 4},
        ClickCase{"RegularPitch", SegmentKind::Regular, 4, 10, CellClickAction::EditField, 4},
        ClickCase{"SupplementalTime", SegmentKind::Supplemental, 6, 11,
                  CellClickAction::OpenSupplementalEditor, 6},
        ClickCase{"SupplementalNumber", SegmentKind::Supplemental, 6, 0,
                  CellClickAction::SelectOnly, 6},
        ClickCase{"BiofeedbackFirst", SegmentKind::Biofeedback1, 2, 3,
                  CellClickAction::OpenBiofeedbackEditor, 2},
        ClickCase{"BiofeedbackSecondOpensOnFirst", SegmentKind::Biofeedback2, 3, 5,
                  CellClickAction::OpenBiofeedbackEditor, 2},
        ClickCase{"BiofeedbackNumber", SegmentKind::Biofeedback2, 3, 0,
                  CellClickAction::SelectOnly, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumetra

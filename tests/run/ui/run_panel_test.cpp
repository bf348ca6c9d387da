// SPDX-License-Identifier: GPL-3.0-or-later
// The run's status frame: the label follows every report, the bar a few times a second.
#include "run/ui/run_panel.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

namespace lumetra {
namespace {

class RunPanelTest : public ::testing::Test {
protected:
    void show(int segment, int progress) {
        RunStatus status;
        status.visible = true;
        status.progress = progress;
        status.label = RunningSegmentText(segment);
        status.segment = segment;
        panel.showStatus(status);
    }
    int bar() const { return panel.findChild<QProgressBar*>("ProgressBar1a")->value(); }
    QString label() const { return panel.findChild<QLabel*>("Label3a")->text(); }

    RunPanel panel;
};

TEST_F(RunPanelTest, TheBarMovesAFewTimesASecondAndStartsEachSegmentAtOnce) {
    show(1, 10);
    EXPECT_EQ(bar(), 10);
    show(1, 12);  // on the next tick
    EXPECT_EQ(bar(), 10);
    show(2, 0);
    EXPECT_EQ(label(), "Running Segment -2");
    EXPECT_EQ(bar(), 0);
    show(2, 4);
    EXPECT_EQ(bar(), 0);
    QTest::qWait(RunPanel::kProgressRefreshMs + 10);
    show(2, 30);
    EXPECT_EQ(bar(), 30);
    show(2, 0);  // the same segment again
    EXPECT_EQ(bar(), 0);
    show(2, 2);
    EXPECT_EQ(bar(), 0);
    RunStatus done;
    panel.showStatus(done);
    EXPECT_FALSE(panel.statusShown());
}

}  // namespace
}  // namespace lumetra

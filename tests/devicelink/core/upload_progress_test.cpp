// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "devicelink/core/upload_progress.h"

namespace lumetra {
namespace {

// The pushed helper records n messages handed to the link, one notePushed each.
class UploadProgressTest : public ::testing::Test {
protected:
    void pushed(int n) {
        for (int i = 0; i < n; ++i) progress.notePushed();
    }

    UploadProgress progress;
};

// Without start there is nothing to show, and no first show is reported.
TEST_F(UploadProgressTest, NoUploadKeepsTheFrameHidden) {
    const UploadProgressView view = AdvanceUploadProgress(progress, 0);
    EXPECT_FALSE(view.visible);
    EXPECT_FALSE(view.firstShow);
}

// firstShow is true only on the first advance after start. The caption is built from the name
// given to start.
TEST_F(UploadProgressTest, TheFirstTickShowsTheFrameWithItsCaption) {
    progress.start(10, "Album");
    UploadProgressView view = AdvanceUploadProgress(progress, 0);
    EXPECT_TRUE(view.firstShow);
    EXPECT_EQ(view.caption, "Uploading Album Data.");
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.value, 0);
    view = AdvanceUploadProgress(progress, 0);
    EXPECT_FALSE(view.firstShow);
}

// The value is the share already gone: (pushed - queued) * 100 / total, truncated. For example, 3
// pushed, 2 queued, 3 total gives 100 / 3 = 33. More queued than pushed (4 - 6) shows 0.
TEST_F(UploadProgressTest, TheBarShowsTheShareThatHasLeftTheQueue) {
    struct Case { int total; int pushed; int queued; int value; };
    const Case cases[] = {
        {10, 10, 5, 50}, {3, 3, 2, 33}, {3, 3, 1, 66}, {10, 4, 6, 0}, {10, 10, 0, 100},
    };
    for (const Case& c : cases) {
        UploadProgress p;
        p.start(c.total, "Sound");
        for (int i = 0; i < c.pushed; ++i) p.notePushed();
        EXPECT_EQ(AdvanceUploadProgress(p, c.queued).value, c.value)
            << c.pushed << " - " << c.queued << " of " << c.total;
    }
}

// Pushing more messages than announced raises total to the pushed count, here 5.
TEST_F(UploadProgressTest, PushingPastTheTotalRaisesIt) {
    progress.start(2, "Code");
    pushed(5);
    EXPECT_EQ(progress.total, 5);
}

// The first advance gives (10 - 2) * 100 / 10 = 80. Raising total to 40 would give (10 - 1) * 100
// / 40 = 22, but the value holds at the remembered 80.
TEST_F(UploadProgressTest, TheBarNeverMovesBack) {
    progress.start(10, "Code");
    pushed(10);
    EXPECT_EQ(AdvanceUploadProgress(progress, 2).value, 80);
    progress.total = 40;
    EXPECT_EQ(AdvanceUploadProgress(progress, 1).value, 80);
    EXPECT_EQ(progress.lastPercent, 80);
}

// A zero total still counts as the first show, but the frame is not made visible.
TEST_F(UploadProgressTest, AnUploadWithoutMessagesHidesTheFrame) {
    progress.start(0, "Code");
    const UploadProgressView view = AdvanceUploadProgress(progress, 3);
    EXPECT_TRUE(view.firstShow);
    EXPECT_FALSE(view.visible);
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The upload progress box: whole, in the middle of the window that runs the upload.
#include <QApplication>
#include <QProgressBar>
#include <gtest/gtest.h>

#include "devicelink/ui/upload_progress_frame.h"
#include "support/layout_faults.h"

namespace lumetra {
namespace {

// home is a shown 600×400 parent. The frame is expected to show the progress value, have no layout
// faults, be wide enough for its title and sit centred in home.
TEST(UploadProgressFrame, StandsWholeInTheMiddleOfItsWindow) {
    QWidget home;
    home.resize(600, 400);
    home.show();
    UploadProgressFrame frame(&home);
    frame.showProgress({true, "Uploading Samples.LA2 Data.", true, 40});
    QApplication::processEvents();
    ASSERT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.findChild<QProgressBar*>("ProgressBar1")->value(), 40);
    const QStringList faults = test::LayoutFaults(&frame);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    EXPECT_GE(frame.width(), frame.fontMetrics().horizontalAdvance(frame.title()));
    // frame.pos() is treated as a screen position and mapped into home's coordinates. The centres
    // must then differ by at most 2 pixels in Manhattan distance.
    const QRect inHome(home.mapFromGlobal(frame.pos()), frame.size());
    EXPECT_LE((inHome.center() - home.rect().center()).manhattanLength(), 2);

    // The same call with all fields cleared is expected to hide the frame.
    frame.showProgress({false, "", false, 0});
    EXPECT_FALSE(frame.isVisible());
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// File > Export Timeline and the file it writes: a place that is not a regular file is
// refused with the writer's reason and left as it was; the size asked for stays within the
// largest picture the program makes.
#include <sys/stat.h>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <filesystem>

#include "support/simulated_device_window.h"

namespace lumetra::test {
namespace {

using TimelineExportFileTest = SimulatedDeviceWindowTest;

TEST_F(TimelineExportFileTest, AFifoIsRefusedWithTheReasonAndLeftAFifo) {
    const std::filesystem::path pipe = file("Picture.png");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    boxes.answers = {MessageAnswer::Yes};  // to "File already exists !"
    WorkInFileManager([](FileManager& fm) {
        fm.findChild<QComboBox*>("cboTimelineFormat")->setCurrentIndex(0);
        fm.findChild<QRadioButton*>("optTimelineWhole")->setChecked(true);
        ChooseFile(fm, "Picture");
        fm.findChild<QPushButton*>("cmdFileOption")->click();
    });
    action("mnuExportTimeline")->trigger();
    ASSERT_EQ(boxes.asked.size(), 2);
    EXPECT_EQ(boxes.asked[1].lines.join(" "), "The timeline could not be written to " +
                                                  dir.filePath("Picture.png") +
                                                  ": Not a regular file");
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST_F(TimelineExportFileTest, EachSideOfTheWholeSessionPictureIsLimitedByTheOther) {
    QSize offered;
    WorkInFileManager([&](FileManager& fm) {
        fm.findChild<QRadioButton*>("optTimelineWhole")->setChecked(true);
        auto* width = fm.findChild<QSpinBox*>("txtTimelineWidth");
        auto* height = fm.findChild<QSpinBox*>("txtTimelineHeight");
        width->setValue(20000);
        EXPECT_EQ(height->maximum(), 1250);
        height->setValue(5000);
        EXPECT_EQ(height->value(), 1250);
        width->setValue(200);
        EXPECT_EQ(height->maximum(), 20000);
        height->setValue(20000);
        EXPECT_EQ(width->maximum(), 1250);
        offered = QSize(width->value(), height->value());
    });
    action("mnuExportTimeline")->trigger();
    EXPECT_EQ(offered, QSize(200, 20000));
}

}  // namespace
}  // namespace lumetra::test

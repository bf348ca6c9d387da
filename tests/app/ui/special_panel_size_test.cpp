// SPDX-License-Identifier: GPL-3.0-or-later
// The special-segment editors open over the window at their full size.
#include <gtest/gtest.h>

#include "support/editor_window_fixture.h"

namespace lumetra {
namespace {

using SpecialPanelSizeTest = test::EditorWindowTest;

// Each editor is opened from its menu action and must then be visible at no less than its own size
// hint.
TEST_F(SpecialPanelSizeTest, EditorsOpenAtTheSizeTheirControlsNeed) {
    // A window 1000 pixels tall leaves room for each editor to reach its size hint.
    window->resize(window->width(), 1000);
    newSession("3");
    for (const auto& [command, panel] : {std::pair{"mnuSendSupCmnds", "fraXtraCmnds"},
                                         std::pair{"mnuEditBFseg", "fraKVctrl"}}) {
        action(command)->trigger();
        QWidget* frame = find<QWidget>(panel);
        ASSERT_NE(frame, nullptr) << panel;
        ASSERT_TRUE(frame->isVisible()) << panel;
        EXPECT_GE(frame->width(), frame->sizeHint().width()) << panel;
        EXPECT_GE(frame->height(), frame->sizeHint().height()) << panel;
        // A fixed floor of 100 pixels fails a frame that shows only as a thin strip, even if its
        // size hint is small too.
        EXPECT_GT(frame->height(), 100) << panel;
    }
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "history/core/history_steps.h"

namespace lumetra {
namespace {

TEST(StepCaption, NamesTheActionAndTheSegmentsItTouched) {
    const struct {
        const char* action;
        int first;
        int last;
        const char* caption;
    } cases[] = {
        {"Set All Ch 1 Brightness", 1, 1600, "Set All Ch 1 Brightness, segments 1\u20131600"},
        {"Edit Time", 5, 5, "Edit Time, segment 5"},
        {"", 2, 3, "Edit, segments 2\u20133"},
        {"Paste", 0, 0, "Paste"},
    };
    // A single segment gives "segment n" and a range gives "segments a–b" with an en dash. An
    // empty action becomes "Edit", and 0 to 0 leaves just the action.
    for (const auto& c : cases) EXPECT_EQ(StepCaption(c.action, c.first, c.last), c.caption);
}

}  // namespace
}  // namespace lumetra

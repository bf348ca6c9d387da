// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "editor/core/field_kinds.h"

namespace lumetra {
namespace {

// Each case gives a field, the selected field and whether the field is enabled. Field 1 is active
// with field 3 selected, while field 6 is grey. Every disabled case is grey regardless of
// selection.
TEST(ShadeOfField, SelectedRowIsWindowColouredOtherRowAndDisabledFieldsGrey) {
    const FieldShade active{0x80000005, 0x80000008};
    const FieldShade grey{0x8000000F, 0x80000010};
    const struct {
        int field, selected;
        bool enabled;
        FieldShade shade;
    } cases[] = {
        {1, 3, true, active},  {6, 3, true, grey},   {11, 8, true, active},
        {5, 11, true, grey},   {3, 1, false, grey},  {8, 6, false, grey},
    };
    for (const auto& c : cases) {
        FieldShade shade = ShadeOfField(c.field, c.selected, c.enabled);
        EXPECT_EQ(shade.back, c.shade.back) << c.field << ' ' << c.selected;
        EXPECT_EQ(shade.fore, c.shade.fore) << c.field << ' ' << c.selected;
    }
}

}  // namespace
}  // namespace lumetra

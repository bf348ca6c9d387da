// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "editor/core/edit_names.h"
#include "session/core/segment_coding.h"

namespace lumetra {
namespace {

TEST(SegmentEditName, NamesTheOneThingThatChangedOrTheSegment) {
    // The base is the default segment for '.' as the decimal separator. Each case edits a copy of
    // it.
    const SegmentRecord base = DefaultSegment('.');
    const struct {
        const char* name;
        void (*edit)(SegmentRecord&);
    } cases[] = {
        {"Edit Ch 1 Frequency Start", [](SegmentRecord& r) { r.Ch1FreqStart += 1; }},
        {"Edit Ch 2 Brightness Finish", [](SegmentRecord& r) { r.Ch2BriteFinish ^= 1; }},
        {"Edit Pitch Start", [](SegmentRecord& r) { r.PitchStart += 10; }},
        {"Edit Time", [](SegmentRecord& r) { r.setSegTime("1:00.0"); }},
        {"Edit Sound Table", [](SegmentRecord& r) { r.OptFlagsA ^= 1; }},
        {"Edit Options", [](SegmentRecord& r) { r.OptFlagsB ^= 0x40; }},
        {"Edit Segment", [](SegmentRecord& r) {
             // Two fields changed at once, so the name falls back to "Edit Segment" rather than
             // naming one field.
             r.PitchStart += 10;
             r.PitchFinish += 10;
         }},
    };
    for (const auto& c : cases) {
        SegmentRecord edited = base;
        c.edit(edited);
        EXPECT_EQ(SegmentEditName(base, edited), c.name);
    }
    // FieldName takes a field index: 11 is "Time" and 7 is "Ch 1 Brightness Finish".
    EXPECT_EQ(FieldName(11), "Time");
    EXPECT_EQ(FieldName(7), "Ch 1 Brightness Finish");
}

}  // namespace
}  // namespace lumetra

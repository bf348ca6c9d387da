// SPDX-License-Identifier: GPL-3.0-or-later
#include "edit_names.h"

#include <array>
#include <vector>

#include "field_kinds.h"

namespace lumetra {

// Fields 1 to 10 map onto the five quantities by (field - 1) % 5. Field 7 gives index 1, "Ch 1
// Brightness", plus " Finish" because 7 is outside 1..5. Field 11 gives "Time"; 0, 12 and anything
// else give "Segment".
std::string FieldName(int field) {
    static constexpr std::array<const char*, 5> kQuantities{"Ch 1 Frequency", "Ch 1 Brightness", "Ch 2 Frequency",
                                                            "Ch 2 Brightness", "Pitch"};
    if (field == kTimeField) return "Time";
    if (field < 1 || field > 10) return "Segment";
    return std::string(kQuantities[static_cast<std::size_t>((field - 1) % 5)]) +
           (IsStartRowField(field) ? " Start" : " Finish");
}

// Each differing value adds one name, and the option bytes add at most one more. Exactly one name
// gives "Edit <name>"; none or several give "Edit Segment". For example, a change to only
// PitchFinish gives "Edit Pitch Finish", while a change to the table and to Time gives "Edit
// Segment".
std::string SegmentEditName(const SegmentRecord& before, const SegmentRecord& after) {
    std::vector<std::string> changed;
    const auto note = [&](bool differs, std::string name) {
        if (differs) changed.push_back(std::move(name));
    };
    note(before.Ch1FreqStart != after.Ch1FreqStart, FieldName(1));
    note(before.Ch1BriteStart != after.Ch1BriteStart, FieldName(2));
    note(before.Ch2FreqStart != after.Ch2FreqStart, FieldName(3));
    note(before.Ch2BriteStart != after.Ch2BriteStart, FieldName(4));
    note(before.PitchStart != after.PitchStart, FieldName(5));
    note(before.Ch1FreqFinish != after.Ch1FreqFinish, FieldName(6));
    note(before.Ch1BriteFinish != after.Ch1BriteFinish, FieldName(7));
    note(before.Ch2FreqFinish != after.Ch2FreqFinish, FieldName(8));
    note(before.Ch2BriteFinish != after.Ch2BriteFinish, FieldName(9));
    note(before.PitchFinish != after.PitchFinish, FieldName(10));
    note(before.SegTime != after.SegTime, FieldName(kTimeField));
    // The sound table is the low bits of the first option byte; the rest are option boxes.
    const bool table = (before.OptFlagsA & 3) != (after.OptFlagsA & 3);
    // The ~3 mask keeps the other bits of OptFlagsA, and any difference in OptFlagsB also counts
    // as an options change.
    const bool boxes = (before.OptFlagsA & ~3) != (after.OptFlagsA & ~3) || before.OptFlagsB != after.OptFlagsB;
    // When the boxes and the table both change, only "Options" is recorded.
    if (boxes) changed.push_back("Options");
    else if (table) changed.push_back("Sound Table");
    if (changed.size() == 1) return "Edit " + changed.front();
    return "Edit Segment";
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "range_edits.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

#include "common/core/number_text.h"
#include "field_kinds.h"
#include "session/core/option_interplay_bits.h"
#include "session/core/segment_coding.h"

namespace lumetra {

namespace {

// Applies `edit` to each regular record of the range and re-codes it. Record 1 keeps its
// soft-on bits as stored: only the user's own choice sets or clears them there.
RangeEditResult EditRange(std::vector<SegmentRecord>& session, RepairedRange repaired,
                          const std::function<void(SegmentRecord&, int)>& edit) {
    // The session size serves both as the record count passed to RecodeSegment and as the number
    // of the last record.
    const int total = static_cast<int>(session.size());
    // The result starts with the repaired range and carries the repair's log notes and message
    // boxes unchanged; `changed` is filled only by `store`.
    RangeEditResult result{repaired.range, {}, std::move(repaired.log), std::move(repaired.boxes)};
    // The same options are used for the records of the range and for the closing recode of the
    // last record.
    const RecodeOptions options{.suppressSoftOn = true};
    // A record is written back and listed only when its bytes differ from the stored ones, so an
    // edit that leaves a record as it was reports nothing for it.
    auto store = [&](int n, const SegmentRecord& record) {
        if (record == session[n - 1]) return;
        session[n - 1] = record;
        // Records come in ascending order; only the last one may come twice.
        if (result.changed.empty() || result.changed.back() != n) result.changed.push_back(n);
    };
    // The emptiness test is in the loop condition, so an empty range such as {1, 0} visits no
    // record; range 3 … 5 visits 3, 4 and 5.
    for (int n = result.range.start; !result.range.empty() && n <= result.range.finish; ++n) {
        // The edit works on a copy, so `store` can still compare against the old bytes.
        SegmentRecord record = session[n - 1];
        if (!record.isRegular()) continue;
        edit(record, n);
        // Re-coding comes after the edit, with the record's own number and the session total.
        RecodeSegment(record, n, total, options);
        store(n, record);
    }
    // Whatever the range, a range edit leaves the last record marked as the last one with
    // both soft-off bits, even when a buffer edit had cleared them.
    if (!result.range.empty() && session[total - 1].isRegular()) {
        SegmentRecord last = session[total - 1];
        RecodeSegment(last, total, total, options);
        // When the last record was inside the range it is stored a second time here; it is either
        // identical and skipped, or equal to `changed.back()` and not listed twice.
        store(total, last);
    }
    return result;
}

void SetNumberField(SegmentRecord& record, int field, double value) {
    auto brightness = static_cast<std::uint8_t>(RoundHalfEven(value));
    auto pitch = static_cast<std::int16_t>(RoundHalfEven(value));
    auto frequency = static_cast<float>(value);
    switch (field) {
        case 1: record.Ch1FreqStart = frequency; break;
        case 2: record.Ch1BriteStart = brightness; break;
        case 3: record.Ch2FreqStart = frequency; break;
        case 4: record.Ch2BriteStart = brightness; break;
        case 5: record.PitchStart = pitch; break;
        case 6: record.Ch1FreqFinish = frequency; break;
        case 7: record.Ch1BriteFinish = brightness; break;
        case 8: record.Ch2FreqFinish = frequency; break;
        case 9: record.Ch2BriteFinish = brightness; break;
        case 10: record.PitchFinish = pitch; break;
        // Any other field number leaves the record's numeric fields as they were; the time is set
        // through setSegTime instead.
        default: break;
    }
}

}  // namespace

MassChangeResult DoMassChange(std::vector<SegmentRecord>& session, const RangeCaptions& captions,
                              int selectedField, const std::string& value, char decimalSep) {
    const int total = static_cast<int>(session.size());
    const FieldType type = FieldTypeOf(selectedField);
    // The time is stored as the typed text, so `decimalSep` plays no part here.
    if (type == FieldType::Time) {
        return {false, EditRange(session, RepairMassChangeRange(captions, total),
                                 [&value](SegmentRecord& r, int) { r.setSegTime(value); })};
    }
    std::optional<double> number = ParseNumber(value, decimalSep);
    // A segment-number field or text that does not parse gives the error flag with an empty edit:
    // no range repair, no log and no change.
    if (type == FieldType::SegNum || !number) return {true, {}};
    // Out-of-range values would overflow the brightness nibbles or the pitch bits.
    const FieldLimits limits = LimitsOf(type);
    // A value past a limit is written as that limit, so typing more than `limits.max` stores
    // `limits.max`.
    const double held = std::clamp(*number, limits.min, limits.max);
    return {false, EditRange(session, RepairMassChangeRange(captions, total),
                             [&](SegmentRecord& r, int) { SetNumberField(r, selectedField, held); })};
}

RangeEditResult CopyOptionBoxToRange(std::vector<SegmentRecord>& session, const RangeCaptions& captions,
                                     int box, bool checked, char decimalSep) {
    const int total = static_cast<int>(session.size());
    // An unknown box gives a default result, whose range {1, 0} is empty and whose change list is
    // empty.
    if (box < 0 || box >= kOptionBoxCount) return {};
    return EditRange(session, CheckOptionCopyRange(captions, total, decimalSep),
                     [&](SegmentRecord& r, int n) {
                         // Soft-on is forced on in record 1 and soft-off in the last record
                         // whatever `checked` says; unchecking soft-off over 1 … total still
                         // leaves it set in record `total`.
                         bool on = checked || (IsSoftOnBox(box) && n == 1) || (IsSoftOffBox(box) && n == total);
                         SetOptionBit(r, box, on);
                     });
}

RangeEditResult CopySoundTableToRange(std::vector<SegmentRecord>& session, const RangeCaptions& captions,
                                      int table) {
    const int total = static_cast<int>(session.size());
    // An unknown table gives the default, empty result.
    if (table < 0 || table >= kSoundTableCount) return {};
    return EditRange(session, RepairSoundTableRange(captions, total), [table](SegmentRecord& r, int) {
        // Only the bits under kSoundTableMask are replaced; the other bits of OptFlagsA are kept.
        r.OptFlagsA = static_cast<std::uint8_t>((r.OptFlagsA & ~kSoundTableMask) | table);
    });
}

}  // namespace lumetra

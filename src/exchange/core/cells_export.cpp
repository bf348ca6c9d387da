// SPDX-License-Identifier: GPL-3.0-or-later
// A session's records as cells, one segment at a time.
#include "exchange_columns.h"
#include "exchange_error.h"
#include "exchange_values.h"
#include "json_text.h"
#include "record_fields.h"
#include "session/core/option_interplay_bits.h"
#include "session_cells.h"

namespace lumetra {
namespace {

// The words boolean cells hold; import matches them without regard to case.
const char* BoolText(bool value) {
    return value ? "true" : "false";
}

// Collects one segment's cells by column name. Every name passed to put must be one of
// ExchangeColumns, whose order gives the cell positions.
class CellWriter {
public:
    CellWriter() : cells_(ExchangeColumns().size()) {}

    void put(const std::string& column, std::string text) {
        cells_[*ColumnIndex(column)] = std::move(text);
    }
    void put(const std::string& column, bool value) { put(column, std::string(BoolText(value))); }
    // Moves the cells out; each writer serves one segment.
    SegmentCells take() { return std::move(cells_); }

private:
    SegmentCells cells_;
};

void PutRegular(const SegmentRecord& r, CellWriter& out) {
    for (const NamedField& field : EditorFields(r)) {
        // SegNum is left out because the caller writes the segment column with the file-order
        // number. Long fields are written as integers and float fields through JsonNumber; any
        // other kind of field gives no cell.
        if (field.name == std::string("SegNum")) continue;
        if (const long* whole = std::get_if<long>(&field.value))
            out.put(field.name, std::to_string(*whole));
        if (const float* number = std::get_if<float>(&field.value))
            out.put(field.name, JsonNumber(*number));
    }
    out.put(kTimeColumn, TimeText(RecordTenths(r)));
    // The sound table sits zero-based in the OptFlagsA bits under kSoundTableMask and is written
    // one-based. Bits of 0 give "1", and import subtracts the one again.
    out.put(kSoundTableColumn, std::to_string((r.OptFlagsA & kSoundTableMask) + 1));
    for (int box = 0; box < kOptionBoxCount; ++box)
        out.put(OptionColumn(box), HasOptionBit(r, box));
}

void PutSupplemental(const SupplementalSettings& s, CellWriter& out) {
    for (int i = 0; i < kSupplementalParameterCount; ++i) {
        const auto p = static_cast<SupplementalParameter>(i);
        // Ratio is written as the text of its code with a '.' separator, which is one of the six
        // texts import accepts. The other parameters are written as round-trip numbers, so reading
        // them back gives the same value.
        out.put(SupplementalColumn(p), p == SupplementalParameter::Ratio
                                           ? RatioText(static_cast<std::uint8_t>(s.value(p)), '.')
                                           : RoundTripText(s.value(p)));
        out.put(SupplementalActiveColumn(p), s.isActive(p));
    }
    out.put(kMonoColourColumn, s.monoColourAllowed);
}

// The pair as the editor would show it, with every start and finish from the records' fields:
// the block holds pitch only in tens and the rates only in tenths of Hz.
BiofeedbackSettings PairSettings(const SegmentRecord& first, const SegmentRecord& second, int n) {
    // A pair that LoadBiofeedback refuses stops the export, named by the number of the pair's
    // first record.
    std::optional<BiofeedbackSettings> loaded = LoadBiofeedback(first, second);
    if (!loaded) throw ExchangeError("record " + std::to_string(n), "a broken biofeedback pair");
    BiofeedbackSettings s = *loaded;
    using F = BiofeedbackFunction;
    // Replaces the loaded slider positions with those of the records' exact fields. Volume and
    // MasterBrightness come from the second record's brightness fields.
    auto set = [&s](F f, double start, double finish) {
        s[f].start = FunctionSliderRange(f).positionFor(start);
        s[f].finish = FunctionSliderRange(f).positionFor(finish);
    };
    set(F::Lfo1, first.Ch1FreqStart, first.Ch1FreqFinish);
    set(F::Lf1Brightness, first.Ch1BriteStart, first.Ch1BriteFinish);
    set(F::Lfo2, first.Ch2FreqStart, first.Ch2FreqFinish);
    set(F::Lf2Brightness, first.Ch2BriteStart, first.Ch2BriteFinish);
    set(F::Pitch, first.PitchStart, first.PitchFinish);
    set(F::Volume, second.Ch1BriteStart, second.Ch1BriteFinish);
    set(F::MasterBrightness, second.Ch2BriteStart, second.Ch2BriteFinish);
    return s;
}

void PutBiofeedback(const BiofeedbackSettings& s, CellWriter& out) {
    for (int i = 0; i < kBiofeedbackFunctionCount; ++i) {
        const auto f = static_cast<BiofeedbackFunction>(i);
        out.put(BiofeedbackColumn(f, "Sensor"), std::string(SensorName(s[f].sensor)));
        // Every function gets a sensor cell, but only functions with a range get start and finish
        // cells.
        if (!HasRange(f)) continue;
        out.put(BiofeedbackColumn(f, "Start"), RoundTripText(s.startValue(f)));
        out.put(BiofeedbackColumn(f, "Finish"), RoundTripText(s.finishValue(f)));
    }
    for (int i = 0; i < kSensitivityCount; ++i) {
        const auto r = static_cast<SensitivityRow>(i);
        // Sensitivities are written as their values, not their codes. The sound table is written
        // one-based, as for regular segments.
        out.put(SensitivityColumn(r), std::to_string(SensitivityValue(s.sensitivity(r))));
    }
    for (int i = 0; i < kAdditionalControlCount; ++i) {
        const auto c = static_cast<AdditionalControl>(i);
        out.put(ControlColumn(c), s.control(c));
    }
    out.put(kBiofeedbackSoundTableColumn, std::to_string(s.soundTable + 1));
}

}  // namespace

// Produces one set of cells per segment, not per record: a biofeedback pair's two records make
// one. The segment column holds the number of the segment's first record, so regular, pair,
// regular come out as 1, 2 and 4, the numbers import expects.
std::vector<SegmentCells> CellsOfSession(const std::vector<SegmentRecord>& records) {
    std::vector<SegmentCells> segments;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const SegmentRecord& r = records[i];
        const int n = static_cast<int>(i) + 1;
        CellWriter out;
        out.put(kSegmentColumn, std::to_string(n));
        switch (r.kind()) {
            case SegmentKind::Regular:
                out.put(kKindColumn, std::string(kRegularKind));
                PutRegular(r, out);
                break;
            case SegmentKind::Supplemental:
                out.put(kKindColumn, std::string(kSupplementalKind));
                PutSupplemental(*LoadSupplemental(r), out);
                break;
            case SegmentKind::Biofeedback1:
                // A first pair record at the very end has no second record to pair with.
                if (i + 1 == records.size())
                    throw ExchangeError("record " + std::to_string(n), "a broken biofeedback pair");
                out.put(kKindColumn, std::string(kBiofeedbackKind));
                PutBiofeedback(PairSettings(r, records[i + 1], n), out);
                // Skips the pair's second record, which was already written with the first.
                ++i;
                break;
            case SegmentKind::Biofeedback2:
                // Reached only for a second pair record that does not directly follow a first one,
                // since each first record consumes the record after it.
                throw ExchangeError("record " + std::to_string(n), "a broken biofeedback pair");
        }
        segments.push_back(out.take());
    }
    return segments;
}

}  // namespace lumetra

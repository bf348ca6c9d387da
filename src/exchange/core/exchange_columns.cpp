// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange_columns.h"

#include <array>

#include "record_fields.h"
#include "session/core/option_interplay_bits.h"
#include "session_cells.h"

namespace lumetra {
namespace {

// Indexed by the option box number, 0 to kOptionBoxCount - 1.
constexpr std::array<const char*, kOptionBoxCount> kOptionColumns{
    "LightActive",  "LightSoftOn",  "LightSoftOff", "Sync",        "SoundActive",
    "SoundSoftOn",  "SoundSoftOff", "BinBeat",      "SoundMod",    "DualLFOs",
    "DualBinBeats", "DoSpclLF1",    "DoSpclSnd",    "NoBioFdCtrl", "DoSpclLF2"};

// Sets the column order of the exchange table, which ColumnIndex positions follow: Segment and
// Kind; the record's editor fields; SoundTable; the option boxes; each supplemental parameter with
// its Active flag; MonoColour; the biofeedback sensors and ranges; the sensitivities; the
// controls; and the biofeedback sound table.
std::vector<ExchangeColumn> MakeColumns() {
    std::vector<ExchangeColumn> columns{{kSegmentColumn, CellType::Whole},
                                        {kKindColumn, CellType::Text}};
    for (const NamedField& field : EditorFields(SegmentRecord{})) {
        // SegNum gets no column of its own here.
        if (field.name == std::string("SegNum")) continue;
        // The type comes from the alternative the default record's value holds: float gives
        // Number, long gives Whole, and anything else gives Text.
        const CellType type = std::holds_alternative<float>(field.value)  ? CellType::Number
                              : std::holds_alternative<long>(field.value) ? CellType::Whole
                                                                          : CellType::Text;
        columns.push_back({field.name, type});
    }
    columns.push_back({kSoundTableColumn, CellType::Whole});
    for (int box = 0; box < kOptionBoxCount; ++box)
        columns.push_back({OptionColumn(box), CellType::Boolean});

    for (int i = 0; i < kSupplementalParameterCount; ++i) {
        const auto p = static_cast<SupplementalParameter>(i);
        columns.push_back({SupplementalColumn(p),
                           p == SupplementalParameter::Ratio ? CellType::Text : CellType::Number});
        columns.push_back({SupplementalActiveColumn(p), CellType::Boolean});
    }
    columns.push_back({kMonoColourColumn, CellType::Boolean});

    for (int i = 0; i < kBiofeedbackFunctionCount; ++i) {
        const auto f = static_cast<BiofeedbackFunction>(i);
        columns.push_back({BiofeedbackColumn(f, "Sensor"), CellType::Text});
        // A function without a range adds only its Sensor column, so the biofeedback part does not
        // hold three columns for every function.
        if (!HasRange(f)) continue;
        columns.push_back({BiofeedbackColumn(f, "Start"), CellType::Number});
        columns.push_back({BiofeedbackColumn(f, "Finish"), CellType::Number});
    }
    for (int i = 0; i < kSensitivityCount; ++i)
        columns.push_back({SensitivityColumn(static_cast<SensitivityRow>(i)), CellType::Whole});
    for (int i = 0; i < kAdditionalControlCount; ++i)
        columns.push_back({ControlColumn(static_cast<AdditionalControl>(i)), CellType::Boolean});
    columns.push_back({kBiofeedbackSoundTableColumn, CellType::Whole});
    return columns;
}

}  // namespace

// The box must lie in 0 to kOptionBoxCount - 1, because std::array's operator[] does not check the
// index.
const char* OptionColumn(int box) {
    return kOptionColumns[static_cast<std::size_t>(box)];
}

std::string SupplementalColumn(SupplementalParameter p) {
    return std::string("Supplemental ") + SupplementalCaption(p);
}

std::string SupplementalActiveColumn(SupplementalParameter p) {
    return SupplementalColumn(p) + " Active";
}

std::string BiofeedbackColumn(BiofeedbackFunction f, const char* part) {
    return std::string("Biofeedback ") + FunctionName(f) + " " + part;
}

std::string SensitivityColumn(SensitivityRow r) {
    return std::string("Biofeedback ") + SensitivityName(r) + " Sensitivity";
}

std::string ControlColumn(AdditionalControl c) {
    return std::string("Biofeedback ") + AdditionalControlCaption(c);
}

const std::vector<ExchangeColumn>& ExchangeColumns() {
    // The columns are built once, on the first call, as a function-local static. The returned
    // reference stays valid for the rest of the program.
    static const std::vector<ExchangeColumn> columns = MakeColumns();
    return columns;
}

// Finds the first column whose name matches exactly, case included, by a linear search. It gives
// nullopt when no column has that name.
std::optional<std::size_t> ColumnIndex(const std::string& name) {
    const std::vector<ExchangeColumn>& columns = ExchangeColumns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name == name) return i;
    return std::nullopt;
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_rows.h"

#include <array>

#include "common/core/number_text.h"

namespace lumetra {
namespace {

// Each text is split by SplitPrintRow and the rows keep the order the texts are given in.
std::vector<PrintRow> SplitRows(std::initializer_list<std::string_view> texts) {
    std::vector<PrintRow> rows;
    for (std::string_view text : texts) rows.push_back(SplitPrintRow(text));
    return rows;
}

// Gives "y" when bit `bit` of `flags` is set and "_" otherwise. For example, flags 0x21 gives "y"
// for bit 5 and "_" for bit 1.
const char* Mark(std::uint8_t flags, int bit) { return (flags >> bit) & 1 ? "y" : "_"; }

// The value is narrowed to float before formatting, so the printed digits are those of single
// precision.
std::string Number(double value, char decimalSep) {
    return FormatSingle(static_cast<float>(value), decimalSep);
}

// Every space is removed, and the other characters keep their order.
std::string WithoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

// The sensitivity shown beside a function steered by `sensor`, with the sensor's unit.
std::string SensitivityText(const BiofeedbackSettings& s, std::uint8_t sensor) {
    // Pairs a sensor's sensitivity row with the suffix printed after its value.
    struct Unit {
        SensitivityRow row;
        const char* suffix;
    };
    // Indexed by sensor minus one, because sensor 0 has no sensitivity. Sensor 1 is Edr1, sensor 3
    // is Temp1 and sensor 6 is Hb2.
    static constexpr std::array<Unit, kBiofeedbackSensorCount - 1> kUnits{{
        {SensitivityRow::Edr1, "%"},
        {SensitivityRow::Edr2, "%"},
        {SensitivityRow::Temp1, " F"},
        {SensitivityRow::Temp2, " F"},
        {SensitivityRow::Hb1, ""},
        {SensitivityRow::Hb2, ""},
    }};
    // Sensor 0, and any sensor at or above the count, prints an empty field. This check also keeps
    // the kUnits index in range.
    if (sensor == 0 || sensor >= kBiofeedbackSensorCount) return "";
    // Sensor 3 picks kUnits[2], which is Temp1 with " F". If SensitivityValue gives 5, the field
    // reads "5 F".
    const Unit& unit = kUnits[sensor - 1];
    return std::to_string(SensitivityValue(s.sensitivity(unit.row))) + unit.suffix;
}

// Appends four fields in the order of the header's "Sensor,Start,Finish,Senstv" pair of rows.
void AppendFunction(const BiofeedbackSettings& s, BiofeedbackFunction f, char decimalSep, PrintRow& row) {
    // The sensitivity follows the sensor, not the function, so two functions on the same sensor
    // print the same sensitivity.
    const std::uint8_t sensor = s[f].sensor;
    row.push_back(SensorName(sensor));
    row.push_back(Number(s.startValue(f), decimalSep));
    row.push_back(Number(s.finishValue(f), decimalSep));
    row.push_back(SensitivityText(s, sensor));
}

}  // namespace

// Each comma closes the field before it. Text after the last comma becomes a field only when it is
// not empty. So "a,b,,c," gives {a, b, "", c}, "a,b" gives {a, b}, "," gives {""} and "" gives an
// empty row.
PrintRow SplitPrintRow(std::string_view text) {
    PrintRow row;
    std::size_t start = 0;
    for (std::size_t comma = text.find(','); comma != std::string_view::npos;
         comma = text.find(',', start)) {
        row.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    // A last field with no closing comma is kept.
    if (start < text.size()) row.emplace_back(text.substr(start));
    return row;
}

// {"a", ""} becomes "a,,", which SplitPrintRow turns back into {"a", ""}. A field that itself
// holds a comma comes back as two fields.
std::string PrintRowText(const PrintRow& row) {
    std::string text;
    for (const std::string& field : row) text += field + ",";
    return text;
}

// Empty fields pad the row so each text lands in a fixed column. After resize(18), "Session Time"
// becomes field 18 (column 19). After resize(23), the time becomes field 23 (column 24). The row
// ends at 28 fields. The name is field 3.
PrintRow PrintTitleRow(std::string_view sessionName, std::string_view sessionTime) {
    PrintRow row{"", "Name:", "", std::string(sessionName)};
    row.resize(18);
    row.push_back("Session Time");
    row.resize(23);
    row.emplace_back(sessionTime);
    row.resize(28);
    return row;
}

// Each text starts with a comma, so field 0 is empty and the headings begin in column 2.
std::vector<PrintRow> RegularPrintHeader() {
    return SplitRows({
        ", ,,Channel #1,,,,Channel #2,,,,LF options,,,,,,,Pitch,,Sound options,,,,,,,,Bio,",
        ",Segment,,Frequency,,Brite,,Frequency,,Brite,,Act,Sft,2nd,Syn,Spc,Spc,Sft, ,,Snd,Act,Sft,Bin,2nd,Snd,Spc,Sft,FdB,",
        ",No.,Time,Start,Fin,St,Fn,Start,Fin,St,Fn,ive,On,LFO, ,LF1,LF2,Off,Strt,Fin,Tbl,ive,On,Bs,BB,Mod,Snd,Off,Ctl,,",
    });
}

std::vector<PrintRow> SupplementalPrintHeader() {
    return SplitRows({
        ", ,,LFO #1,,LFO #2,,Pitch,,Volume,,Brite,,BB2/BB1,,Supplemental,,,,,,,",
        ", ,,Freq.,Actv.,Freq.,Actv.,Freq.,Actv.,Val,Actv.,Val,Actv.,Rat,Actv.,Commands,,,,,,,",
    });
}

// The first two rows head the channel row and the last two head the sound row that
// BiofeedbackPrintBlock places under them.
std::vector<PrintRow> BiofeedbackPrintHeader() {
    return SplitRows({
        ", ,Channel #1 Frequency,,,,Channel #1 Brite,,,,Channel #2 Frequency,,,,Channel #2 Brite,,,,,",
        ", ,Sensor,Start,Finish,Senstv,Sensor,Start,Finish,Senstv,Sensor,Start,Finish,Senstv,Sensor,Start,Finish,Senstv,",
        ", ,Pitch,,,,Volume,,,,BiofeedBack Segment,,,,,,,,,",
        ", ,Sensor,Start,Finish,Senstv,Sensor,Start,Finish,Senstv, ,,,,,,,,",
    });
}

PrintRow RegularPrintRow(const SegmentRecord& r, char decimalSep) {
    // Field 0 is empty and the row has 30 fields, matching the three header rows. The sound table
    // is the low two bits of OptFlagsA plus one, 1 to 4: OptFlagsA 0x06 gives 2 + 1, printed as "
    // 3".
    PrintRow row{"",
                 std::to_string(r.SegNum),
                 WithoutBlanks(r.segTimeText()),
                 Number(r.Ch1FreqStart, decimalSep),
                 Number(r.Ch1FreqFinish, decimalSep),
                 std::to_string(r.Ch1BriteStart),
                 std::to_string(r.Ch1BriteFinish),
                 Number(r.Ch2FreqStart, decimalSep),
                 Number(r.Ch2FreqFinish, decimalSep),
                 std::to_string(r.Ch2BriteStart),
                 std::to_string(r.Ch2BriteFinish),
                 // light options: active, soft on, second LFO, sync, special LF 1 and 2, soft off
                 Mark(r.OptFlagsB, 0),
                 Mark(r.OptFlagsA, 5),
                 Mark(r.KindFlags, 0),
                 Mark(r.OptFlagsB, 2),
                 Mark(r.OptFlagsB, 4),
                 Mark(r.OptFlagsB, 7),
                 Mark(r.OptFlagsA, 4),
                 std::to_string(r.PitchStart),
                 std::to_string(r.PitchFinish),
                 "  " + std::to_string((r.OptFlagsA & 3) + 1),
                 // sound options: active, soft on, binaural beat, second binaural beat,
                 // modulation, special sound, soft off
                 Mark(r.OptFlagsB, 1),
                 Mark(r.OptFlagsA, 3),
                 Mark(r.OptFlagsA, 6),
                 Mark(r.KindFlags, 1),
                 Mark(r.OptFlagsB, 3),
                 Mark(r.OptFlagsB, 5),
                 Mark(r.OptFlagsA, 2),
                 // the flag says "no biofeedback control", the column says "controlled"
                 (r.OptFlagsB & 0x40) ? "_" : "y",
                 " "};
    return row;
}

// Each '.' becomes `decimalSep`, so code 1 with ',' gives "1,5".
std::string PrintRatioText(std::uint8_t code, char decimalSep) {
    static constexpr std::array<const char*, 6> kTexts{"2.0", "1.5", "1.33", "0.75", "0.67", "0.50"};
    // Codes above 5 are clamped to the last text: code 9 prints "0.50".
    std::string text = kTexts[std::min<std::size_t>(code, kTexts.size() - 1)];
    for (char& c : text)
        if (c == '.') c = decimalSep;
    return text;
}

std::vector<PrintRow> SupplementalPrintBlock(const SupplementalSettings& s, char decimalSep) {
    std::vector<PrintRow> block = SupplementalPrintHeader();
    // The two empty fields put the first value at field 3, under "Freq." in the second header row.
    // Parameter i's value is field 3 + 2i and its mark is the field after it.
    PrintRow data{"Data", "", ""};
    for (int i = 0; i < kSupplementalParameterCount; ++i) {
        const auto p = static_cast<SupplementalParameter>(i);
        // The ratio is kept as a code and printed as its ratio text; the other parameters print
        // their own text.
        data.push_back(p == SupplementalParameter::Ratio
                           ? PrintRatioText(static_cast<std::uint8_t>(s.value(p)), decimalSep)
                           : s.text(p, decimalSep));
        data.push_back(s.isActive(p) ? "y" : "_");
    }
    block.push_back(std::move(data));
    return block;
}

std::vector<PrintRow> BiofeedbackPrintBlock(const BiofeedbackSettings& s, char decimalSep) {
    const std::vector<PrintRow> header = BiofeedbackPrintHeader();
    // The two leading empty fields put the first sensor at field 2, under the first "Sensor"
    // heading.
    PrintRow channels{"", ""};
    for (BiofeedbackFunction f : {BiofeedbackFunction::Lfo1, BiofeedbackFunction::Lf1Brightness,
                                  BiofeedbackFunction::Lfo2, BiofeedbackFunction::Lf2Brightness})
        AppendFunction(s, f, decimalSep, channels);
    PrintRow sound{"", ""};
    for (BiofeedbackFunction f : {BiofeedbackFunction::Pitch, BiofeedbackFunction::Volume})
        AppendFunction(s, f, decimalSep, sound);
    // Six rows: two header rows, the channel values, two header rows, then the pitch and volume
    // values.
    return {header[0], header[1], std::move(channels), header[2], header[3], std::move(sound)};
}

}  // namespace lumetra

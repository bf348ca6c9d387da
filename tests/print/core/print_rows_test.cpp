// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "print/core/print_rows.h"

namespace lumetra {
namespace {

// Fields 11-17 are columns 12-18 (light options), 21-27 columns 22-28 (sound options),
// 28 column 29 (biofeedback control).
constexpr int kLightMarks = 11;
constexpr int kSoundMarks = 21;
constexpr int kBioMark = 28;

// Builds one regular segment whose values are all distinct and include fractions (10.5, 0.5), so
// that a value printed in the wrong column or with the wrong decimal separator shows up.
SegmentRecord Segment() {
    SegmentRecord r;
    r.SegNum = 12;
    r.setSegTime(" 1:05.5");
    r.Ch1FreqStart = 10.5f;
    r.Ch1FreqFinish = 12;
    r.Ch1BriteStart = 15;
    r.Ch1BriteFinish = 3;
    r.Ch2FreqStart = 4;
    r.Ch2FreqFinish = 0.5f;
    r.Ch2BriteStart = 0;
    r.Ch2BriteFinish = 9;
    r.PitchStart = 150;
    r.PitchFinish = 600;
    return r;
}

// The first field is empty and the time loses its leading space. The eight channel values follow,
// then seven "_" light marks and the two pitch values. The table number reads "  1" because option
// bits 0-1 are clear. Seven "_" sound marks come next, then "y" for biofeedback control because
// the "No BioFd Ctrl" bit is clear, and a last " " field. Every field, the last included, is
// closed by a comma.
TEST(RegularPrintRow, PrintsEveryValueInItsColumn) {
    EXPECT_EQ(PrintRowText(RegularPrintRow(Segment(), '.')),
              ",12,1:05.5,10.5,12,15,3,4,0.5,0,9,_,_,_,_,_,_,_,150,600,  1,_,_,_,_,_,_,_,y, ,");
}

// The row is a vector of fields, so a decimal comma inside "10,5" cannot split it: the row still
// has 30 fields, with the time at index 2, Ch1FreqStart at 3 and Ch2FreqFinish at 8.
TEST(RegularPrintRow, DecimalCommaKeepsEachNumberInOneField) {
    SegmentRecord r = Segment();
    r.setSegTime(" 1:05,5");
    const PrintRow row = RegularPrintRow(r, ',');
    ASSERT_EQ(row.size(), 30u);
    EXPECT_EQ(row[2], "1:05,5");
    EXPECT_EQ(row[3], "10,5");
    EXPECT_EQ(row[8], "0,5");
}

// With all three flag bytes full, each light and sound column reads "y". The biofeedback column
// turns "_" because one of the set bits is "No BioFd Ctrl". OptFlagsA bits 0-1 equal 3, so the
// table column reads 3 + 1 = 4.
TEST(RegularPrintRow, EveryOptionBitSetMarksEveryOptionColumn) {
    SegmentRecord r = Segment();
    r.OptFlagsA = 0xFF;
    r.OptFlagsB = 0xFF;
    r.KindFlags = 0x03;
    const PrintRow row = RegularPrintRow(r, '.');
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(row[kLightMarks + k], "y") << "column " << kLightMarks + k + 1;
        EXPECT_EQ(row[kSoundMarks + k], "y") << "column " << kSoundMarks + k + 1;
    }
    EXPECT_EQ(row[kBioMark], "_");  // "No BioFd Ctrl" set
    EXPECT_EQ(row[20], "  4");
}

// Each case sets one bit of one byte, with the other bytes left as Segment() has them. Exactly one
// of the fourteen option fields may then read "y". None of these bits is the no-biofeedback bit,
// so column 29 stays "y".
TEST(RegularPrintRow, EachOptionBitMarksOnlyItsOwnColumn) {
    enum Byte { A, B, Kind };
    const struct {
        Byte byte;
        int bit;
        int field;
    } cases[] = {
        {B, 0, 11},    {A, 5, 12},    {Kind, 0, 13}, {B, 2, 14}, {B, 4, 15},
        {B, 7, 16},    {A, 4, 17},    {B, 1, 21},    {A, 3, 22}, {A, 6, 23},
        {Kind, 1, 24}, {B, 3, 25},    {B, 5, 26},    {A, 2, 27},
    };
    for (const auto& c : cases) {
        SegmentRecord r = Segment();
        const auto bit = static_cast<std::uint8_t>(1 << c.bit);
        (c.byte == A ? r.OptFlagsA : c.byte == B ? r.OptFlagsB : r.KindFlags) = bit;
        const PrintRow row = RegularPrintRow(r, '.');
        for (int field = 0; field < 7; ++field) {
            for (int first : {kLightMarks, kSoundMarks}) {
                const int k = first + field;
                // k is a 0-based field index; k + 1 turns it into the column number the failure
                // message reports.
                EXPECT_EQ(row[k], k == c.field ? "y" : "_") << "bit " << c.bit << " of byte " << c.byte
                                                            << ", column " << k + 1;
            }
        }
        EXPECT_EQ(row[kBioMark], "y");
    }
}

// The upper six bits are kept set, so only bits 0-1 choose the table and other option bits cannot
// disturb it. For example, bits = 2 gives 0xFE, which prints "  3".
TEST(RegularPrintRow, SoundTableBitsPrintTheTableNumber) {
    for (std::uint8_t bits = 0; bits < 4; ++bits) {
        SegmentRecord r = Segment();
        r.OptFlagsA = static_cast<std::uint8_t>(0xFC | bits);
        EXPECT_EQ(RegularPrintRow(r, '.')[20], "  " + std::to_string(bits + 1));
    }
}

// The name goes in field 3, the label in field 18 and the time in field 23. The row is kept as
// separate fields, so the comma in "A,B.LM2" stays inside field 3.
TEST(PrintTitleRow, PutsNameAndTimeInTheirColumns) {
    EXPECT_EQ(PrintRowText(PrintTitleRow("Relax.LM2", "00:12:30")),
              ",Name:,,Relax.LM2,,,,,,,,,,,,,,,Session Time,,,,,00:12:30,,,,,");
    // A comma in the name does not push the session time along.
    const PrintRow row = PrintTitleRow("A,B.LM2", "00:00:20");
    EXPECT_EQ(row[3], "A,B.LM2");
    EXPECT_EQ(row[18], "Session Time");
    EXPECT_EQ(row[23], "00:00:20");
}

// Each field is followed by its own comma, so "" and the empty row match, and "," is one empty
// field. Each case must convert exactly in both directions.
TEST(PrintRowText, SplitsAndJoinsWithEveryFieldClosedByAComma) {
    const struct {
        std::string text;
        PrintRow row;
    } cases[] = {
        {"", {}},
        {",", {""}},
        {"a,,b,", {"a", "", "b"}},
        {", ,", {"", " "}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitPrintRow(c.text), c.row) << c.text;
        EXPECT_EQ(PrintRowText(c.row), c.text);
    }
    // Text with no closing comma still yields its last field, although this row would print back
    // as "a,b,".
    EXPECT_EQ(SplitPrintRow("a,b"), (PrintRow{"a", "b"}));
}

// Spot-checks that each header label sits over the field its data row fills. For example, "LF
// options" sits at 11 (kLightMarks), "Tbl" at 20 (the table number) and "Ctl" at 28 (kBioMark).
TEST(PrintHeaders, LabelTheColumnsTheirRowsFill) {
    const auto regular = RegularPrintHeader();
    ASSERT_EQ(regular.size(), 3u);
    EXPECT_EQ(regular[0][3], "Channel #1");
    EXPECT_EQ(regular[0][11], "LF options");
    EXPECT_EQ(regular[0][18], "Pitch");
    EXPECT_EQ(regular[0][20], "Sound options");
    EXPECT_EQ(regular[2][1], "No.");
    EXPECT_EQ(regular[2][20], "Tbl");
    EXPECT_EQ(regular[2][28], "Ctl");
    const auto supplemental = SupplementalPrintHeader();
    ASSERT_EQ(supplemental.size(), 2u);
    EXPECT_EQ(supplemental[0][13], "BB2/BB1");
    EXPECT_EQ(supplemental[1][13], "Rat");
    const auto biofeedback = BiofeedbackPrintHeader();
    ASSERT_EQ(biofeedback.size(), 4u);
    EXPECT_EQ(biofeedback[0][14], "Channel #2 Brite");
    EXPECT_EQ(biofeedback[2][10], "BiofeedBack Segment");
    EXPECT_EQ(biofeedback[3][9], "Senstv");
}

// Codes 0 to 5 map to fixed ratio texts. The separator argument only swaps the decimal point, so
// code 5 with ',' keeps its two decimals as "0,50".
TEST(PrintRatioText, GivesEachCodesRatio) {
    const char* texts[] = {"2.0", "1.5", "1.33", "0.75", "0.67", "0.50"};
    for (std::uint8_t code = 0; code < 6; ++code) EXPECT_EQ(PrintRatioText(code, '.'), texts[code]);
    EXPECT_EQ(PrintRatioText(5, ','), "0,50");
}

// Stored values are scaled for print: LFO values are in hundredths (1000 → 10, 783 → 7.83) and
// pitch in tenths (1505 → 150.5). A stored ratio of 0 prints as code 5's "0.50". The data row
// pairs each value with its active mark, in the same order as s.active. The block holds the two
// header rows and then this one.
TEST(SupplementalPrintBlock, PrintsEachValueAndActiveMarkUnderItsHeaderPair) {
    SupplementalSettings s;
    s.active = {true, false, true, true, false, true};
    s[SupplementalParameter::Lfo1] = 1000;       // 10 Hz
    s[SupplementalParameter::Lfo2] = 783;        // 7.83 Hz
    s[SupplementalParameter::Pitch] = 1505;      // 150.5
    s[SupplementalParameter::Volume] = 200;
    s[SupplementalParameter::Brightness] = 37;
    s[SupplementalParameter::Ratio] = 0;         // code 5
    const auto loaded = LoadSupplemental(SupplementalRecord(s, 4));
    ASSERT_TRUE(loaded);
    const auto block = SupplementalPrintBlock(*loaded, '.');
    ASSERT_EQ(block.size(), 3u);
    EXPECT_EQ(block[0], SupplementalPrintHeader()[0]);
    EXPECT_EQ(PrintRowText(block[2]), "Data,,,10,y,7.83,_,150.5,y,200,y,37,_,0.50,y,");
}

// Each function holds {sensor, start, finish}. The LFO and pitch ends print scaled, e.g. 125 →
// 12.5. Each sensitivity index prints as its value, with "%" for EDR and " F" for Temp: EDR 1
// index 0 prints 15%. The first three functions print under header rows 0-1 and the last two under
// rows 2-3. "none" still prints its ends, scaled, but no sensitivity.
TEST(BiofeedbackPrintBlock, PrintsSensorValuesAndSensitivityUnderEachFunction) {
    using F = BiofeedbackFunction;
    BiofeedbackSettings s;
    s[F::Lfo1] = {1, 125, 50};    // EDR 1, 12.5 to 5 Hz
    s[F::Lf1Brightness] = {4, 3, 12};  // Temp 2
    s[F::Lfo2] = {0, 10, 100};    // none
    s[F::Lf2Brightness] = {5, 0, 15};  // HB 1
    s[F::Pitch] = {3, 100, 500};  // Temp 1
    s[F::Volume] = {2, 2, 14};    // EDR 2
    s.sensitivity(SensitivityRow::Edr1) = 0;    // 15
    s.sensitivity(SensitivityRow::Edr2) = 7;    // 106
    s.sensitivity(SensitivityRow::Temp1) = 2;   // 26
    s.sensitivity(SensitivityRow::Temp2) = 12;  // 432
    s.sensitivity(SensitivityRow::Hb1) = 9;     // 186
    const auto [first, second] = BiofeedbackRecords(s, 7);
    const auto loaded = LoadBiofeedback(first, second);
    ASSERT_TRUE(loaded);
    const auto block = BiofeedbackPrintBlock(*loaded, '.');
    const auto header = BiofeedbackPrintHeader();
    ASSERT_EQ(block.size(), 6u);
    EXPECT_EQ(block[0], header[0]);
    EXPECT_EQ(block[1], header[1]);
    EXPECT_EQ(PrintRowText(block[2]), ",,EDR 1,12.5,5,15%,Temp 2,3,12,432 F,none,1,10,,HB 1,0,15,186,");
    EXPECT_EQ(block[3], header[2]);
    EXPECT_EQ(block[4], header[3]);
    EXPECT_EQ(PrintRowText(block[5]), ",,Temp 1,100,500,26 F,EDR 2,2,14,106%,");
}

}  // namespace
}  // namespace lumetra

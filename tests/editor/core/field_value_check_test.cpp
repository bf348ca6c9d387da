// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "editor/core/field_value_check.h"

namespace lumetra {
namespace {

struct CheckCase {
    FieldType type;
    const char* typed;
    char sep;
    const char* shown;
    double value;
    bool corrected;
};

// The typed separator is normalised to sep. Other non-digit characters are dropped and only the
// first separator is kept, so "1a2.5.3" becomes "12.53". A minus sign is dropped without marking a
// correction, so "-8" gives 8. Clamping, filling empty or unreadable text, and rounding a
// brightness like 7.5 to 8 are all marked corrected. Frequency runs from 0.5 to 50, brightness
// from 0 to 15 and pitch from 40 to 600.
TEST(CheckNumberField, CleansFillsAndClampsTypedText) {
    const CheckCase cases[] = {
        {FieldType::Frequency, "12,5", '.', "12.5", 12.5, false},
        {FieldType::Frequency, "12.5", ',', "12,5", 12.5, false},
        {FieldType::Frequency, "1a2.5.3", '.', "12.53", 12.53, false},
        {FieldType::Frequency, "75", '.', "50", 50, true},
        {FieldType::Frequency, "0.2", '.', "0.5", 0.5, true},
        {FieldType::Frequency, "", '.', "0.5", 0.5, true},
        {FieldType::Frequency, "", ',', "0,5", 0.5, true},
        {FieldType::Frequency, "abc", '.', "0.5", 0.5, true},
        {FieldType::Frequency, "-8", '.', "8", 8, false},
        {FieldType::Brightness, "20", '.', "15", 15, true},
        {FieldType::Brightness, "", '.', "0", 0, true},
        {FieldType::Brightness, "7", ',', "7", 7, false},
        {FieldType::Brightness, "7.5", '.', "8", 8, true},
        {FieldType::Pitch, "10", '.', "40", 40, true},
        {FieldType::Pitch, "900", '.', "600", 600, true},
        {FieldType::Pitch, "", '.', "40", 40, true},
        {FieldType::Pitch, "x250", '.', "250", 250, false},
    };
    for (const CheckCase& c : cases) {
        CheckedValue checked = CheckNumberField(c.type, c.typed, c.sep);
        SCOPED_TRACE(std::string("\"") + c.typed + "\" sep " + c.sep);
        EXPECT_EQ(checked.text, c.shown);
        EXPECT_DOUBLE_EQ(checked.value, c.value);
        EXPECT_EQ(checked.corrected, c.corrected);
    }
}

// 400 digits still clamp to the frequency maximum instead of failing to read.
TEST(CheckNumberField, TooManyDigitsToReadClampToTheTop) {
    const std::string typed(400, '9');
    CheckedValue checked = CheckNumberField(FieldType::Frequency, typed, '.');
    EXPECT_EQ(checked.text, "50");
    EXPECT_TRUE(checked.corrected);
}

TEST(CopyPartnerValue, EqualsKeyTakesThePartnerField) {
    // "=" on field 8 (Ch2FreqFinish) copies field 3 (Ch2FreqStart).
    EXPECT_EQ(PartnerField(8), 3);
    std::optional<CheckedValue> copied = CopyPartnerValue(8, "12.5", '.');
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(copied->text, "12.5");
    EXPECT_EQ(CopyPartnerValue(3, "", ',')->text, "0,5");
    EXPECT_EQ(CopyPartnerValue(10, "300", '.')->text, "300");
    // The time field 11 and field 0 have no partner, so nothing is copied.
    EXPECT_FALSE(CopyPartnerValue(11, "1:00.0", '.').has_value());
    EXPECT_FALSE(CopyPartnerValue(0, "1", '.').has_value());
}

TEST(PartnerField, PairsStartAndFinishOfEachQuantity) {
    // Fields 1–5 pair with 6–10, and each pair shares a field type. PartnerField returns 0 for
    // field 11, meaning no partner.
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(PartnerField(k), k + 5);
        EXPECT_EQ(PartnerField(k + 5), k);
        EXPECT_EQ(FieldTypeOf(k), FieldTypeOf(k + 5));
    }
    EXPECT_EQ(PartnerField(11), 0);
}

}  // namespace
}  // namespace lumetra

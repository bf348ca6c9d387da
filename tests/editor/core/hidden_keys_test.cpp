// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <string_view>

#include "editor/core/hidden_keys.h"

namespace lumetra {
namespace {

// Returns the effect of the last key only, so a sequence must end on the final character to count.
HiddenKeyEffect TypeAll(HiddenKeySequence& keys, std::string_view typed) {
    HiddenKeyEffect last = HiddenKeyEffect::None;
    for (char c : typed) last = keys.Type(c);
    return last;
}

// Letters are matched without regard to case. A digit empties what was collected, so "KES1TRAL"
// matches nothing, while a leading digit does no harm. An extra letter before a full sequence
// makes eight letters and no match.
TEST(HiddenKeySequence, RecognisesBothSequencesInAnyLetterCase) {
    const struct {
        const char* typed;
        HiddenKeyEffect effect;
    } cases[] = {
        {"KESTRAL", HiddenKeyEffect::ShowConversionTools},
        {"kestral", HiddenKeyEffect::ShowConversionTools},
        {"GLYPH", HiddenKeyEffect::HideConversionTools},
        {"gLyPh", HiddenKeyEffect::HideConversionTools},
        {"KES1TRAL", HiddenKeyEffect::None},   // a digit in between resets
        {"1KESTRAL", HiddenKeyEffect::ShowConversionTools},
        {"KESTRA", HiddenKeyEffect::None},
        {"AKESTRAL", HiddenKeyEffect::None},   // grew past seven letters
    };
    for (const auto& c : cases) {
        HiddenKeySequence keys;
        EXPECT_EQ(TypeAll(keys, c.typed), c.effect) << c.typed;
    }
}

// Letters are collected in upper case. A non-letter empties the collection, and so does a
// completed match. The X after a match is not kept either.
TEST(HiddenKeySequence, CollectsOnlySequenceLettersAndEmptiesAfterAMatch) {
    HiddenKeySequence keys;
    TypeAll(keys, "kes");
    EXPECT_EQ(keys.TypedKeys(), "KES");
    keys.Type('9');
    EXPECT_EQ(keys.TypedKeys(), "");
    TypeAll(keys, "KESTRAL");
    EXPECT_EQ(keys.TypedKeys(), "");
    TypeAll(keys, "KESTRALX");
    EXPECT_EQ(keys.TypedKeys(), "");
}

// true gives the shown-tools caption, tip and visible menus; false gives the normal caption and
// hidden menus.
TEST(ConversionToolsLook, NamesTheToolOfEachMode) {
    ConversionToolsLook shown = ConversionToolsLookFor(true);
    EXPECT_STREQ(shown.caption, "Convert SX file");
    EXPECT_STREQ(shown.tip, "Convert SX files to LQS format");
    EXPECT_TRUE(shown.menusVisible);
    ConversionToolsLook normal = ConversionToolsLookFor(false);
    EXPECT_STREQ(normal.caption, "Convert Ses Files");
    EXPECT_STREQ(normal.tip, "Convert old session files to new format");
    EXPECT_FALSE(normal.menusVisible);
}

}  // namespace
}  // namespace lumetra

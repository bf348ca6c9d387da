// SPDX-License-Identifier: GPL-3.0-or-later
// The table and the buffer paint system colours from the application palette. Every role is
// given its own colour here, so a code mapped to a neighbouring role shows.
#include "editor/ui/colour_of_code.h"

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

#include "editor/core/colour_codes.h"

namespace lumetra {
namespace {

// Fixture that swaps the application palette for one in which every role used here has a distinct
// colour, and puts the original back after each case.
class ColourOfCodeTest : public ::testing::Test {
protected:
    // Nine roles get red shades 10, 30, 50 and so on up to 170, each with green 0 and blue 7. For
    // example, Window is (10,0,7), Base is (50,0,7) and HighlightedText is (170,0,7). Two roles
    // never share a colour, so a code read from the wrong role fails.
    void SetUp() override {
        QPalette palette = saved_;
        int shade = 10;
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Base,
                                         QPalette::Text, QPalette::Button, QPalette::ButtonText,
                                         QPalette::Light, QPalette::Highlight,
                                         QPalette::HighlightedText}) {
            palette.setColor(role, QColor(shade, 0, 7));
            shade += 20;
        }
        // Only the Disabled group's Text is set, to (1,2,3), which matches none of the shades
        // above, so the grey-text code must read that group.
        palette.setColor(QPalette::Disabled, QPalette::Text, QColor(1, 2, 3));
        QApplication::setPalette(palette);
    }
    // Restores the palette captured at construction, so later fixtures see the palette as it was.
    void TearDown() override { QApplication::setPalette(saved_); }

    // Member initialisers run when the fixture is constructed, before SetUp, so this holds the
    // palette from before SetUp changed it.
    const QPalette saved_ = QApplication::palette();
};

TEST_F(ColourOfCodeTest, SystemCodesTakeTheirPaletteRoleAndOthersAreBgr) {
    const QPalette palette = QApplication::palette();
    const struct {
        std::uint32_t code;
        QColor colour;
    } cases[] = {
        {kSysWindow, palette.color(QPalette::Base)},
        {kSysWindowText, palette.color(QPalette::Text)},
        {kSysHighlight, palette.color(QPalette::Highlight)},
        {kSysHighlightText, palette.color(QPalette::HighlightedText)},
        {kSysButtonFace, palette.color(QPalette::Button)},
        {kSysGrayText, QColor(1, 2, 3)},
        {kSysButtonText, palette.color(QPalette::ButtonText)},
        {kSys3DHighlight, palette.color(QPalette::Light)},
        {kColourBlack, QColor(0, 0, 0)},
        {0x00FF8000, QColor(0x00, 0x80, 0xFF)},
    };
    // The last case is a BGR code, with red in the low byte. 0x00FF8000 splits into red 0x00,
    // green 0x80 and blue 0xFF. Streaming std::hex makes a failure name the code in hex.
    for (const auto& c : cases) EXPECT_EQ(ColourOfCode(c.code), c.colour) << std::hex << c.code;
}

}  // namespace
}  // namespace lumetra

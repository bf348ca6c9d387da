// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers read and written the same whatever C locale the process runs under: Qt sets it
// from the system, and a comma locale must not change what the program writes or reads.
#include <clocale>
#include <gtest/gtest.h>

#include "common/core/number_text.h"
#include "common/core/sequential_text.h"

namespace lumetra {
namespace {

class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(CommaLocale, NumbersKeepThePointTheProgramAsksFor) {
    EXPECT_EQ(FormatSingle(12.5f, '.'), "12.5");
    EXPECT_EQ(FormatSingle(12.5f, ','), "12,5");
    EXPECT_EQ(ParseNumber("12.5", '.'), 12.5);
    EXPECT_EQ(ParseNumber("12,5", ','), 12.5);
    EXPECT_EQ(LeadingNumber("3.25x"), 3.25);
    EXPECT_EQ(LeadingNumber("+1e999"), 0.0);  // beyond a double: no number, as before
    SequentialWriter out;
    out.number(0.125);
    EXPECT_EQ(out.str(), "0.125");
}

}  // namespace
}  // namespace lumetra

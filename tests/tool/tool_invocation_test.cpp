// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tool_invocation.h"

namespace lumetra {
namespace {

TEST(ToolInvocationTest, ValueOptionsTakeTheNextWordOrTheTextAfterTheEqualsSign) {
    // "--row" takes the next word the first time and the text after '=' the second time;
    // "--invert" takes no value and counts as a flag; words after "--" are operands even when they
    // start with dashes.
    const ToolInvocation inv = ParseInvocation(
        {"sound", "synth", "--row", "0:square:100:0", "--row=1:sine:50:90", "-o", "out.snd",
         "--invert", "--", "--port"});
    EXPECT_EQ(inv.command, "sound");
    EXPECT_EQ(inv.operands, (std::vector<std::string>{"synth", "--port"}));
    EXPECT_EQ(inv.flags, (std::vector<std::string>{"--invert"}));
    EXPECT_EQ(inv.valuesOf("--row"),
              (std::vector<std::string>{"0:square:100:0", "1:sine:50:90"}));
    EXPECT_EQ(inv.value("-o"), "out.snd");
    EXPECT_EQ(inv.value("--amp"), std::nullopt);

    // shifted turns the first operand, here "synth", into the command and keeps the rest as
    // operands.
    const ToolInvocation sub = inv.shifted();
    EXPECT_EQ(sub.command, "synth");
    EXPECT_EQ(sub.operands, std::vector<std::string>{"--port"});
    // require throws UsageError when a given option is missing from the allowed list; -o was
    // given, so it must be listed.
    EXPECT_THROW(sub.require(1, {"--invert", "--row"}), UsageError);  // -o not allowed
    EXPECT_NO_THROW(sub.require(1, {"--invert", "--row", "-o"}));
}

TEST(ToolInvocationTest, ValueOptionWithoutValueIsAUsageError) {
    // "-o" is the last word, so it has no value to take.
    EXPECT_THROW(ParseInvocation({"print", "x.LM2", "-o"}), UsageError);
    // "frames" alone has no operand for shifted to turn into a command.
    EXPECT_THROW(ParseInvocation({"frames"}).shifted(), UsageError);
}

}  // namespace
}  // namespace lumetra

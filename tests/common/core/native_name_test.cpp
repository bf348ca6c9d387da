// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "common/core/native_name.h"

namespace lumetra {
namespace {

// Every string here, valid UTF-8 or not and the empty one too, must decode and encode back to
// exactly the same bytes. The message names the string that fails.
TEST(NativeName, EveryByteStringComesBackByteForByte) {
    const std::string names[] = {"plain.LM2", "Caf\xC3\xA9.LM2", "\xF0\x9F\x8E\xB5.LM2", "Caf\xE9.LM2",
                                 "\xFF\xFE", "\xC3", "\xED\xA0\x80 surrogate", "\xC0\xAF overlong",
                                 "\xF4\x90\x80\x80 too big", ""};
    for (const std::string& name : names) EXPECT_EQ(EncodeFileName(DecodeFileName(name)), name) << name;
}

TEST(NativeName, ValidUtf8IsReadAsItsCharactersAndStrayBytesAsReservedOnes) {
    EXPECT_EQ(DecodeFileName("Caf\xC3\xA9"), u"Caf\u00E9");
    // A stray byte decodes to 0xDC00 plus the byte's value: 0xE9 becomes U+DCE9. Encoding turns
    // that back into the single byte, which is why the round trip above holds.
    EXPECT_EQ(DecodeFileName("Caf\xE9"), u"Caf\xDCE9");
    EXPECT_EQ(EncodeFileName(u"\u00E9"), "\xC3\xA9");
}

}  // namespace
}  // namespace lumetra

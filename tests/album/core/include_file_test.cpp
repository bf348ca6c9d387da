// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "album/core/include_file.h"
#include "album_test_sessions.h"

namespace lumetra {
namespace {

// One session of one segment. Time 200 at scale 0 (240 is 0xF0 with scale 0) gives the 20 seconds
// in the text. Flag byte 1 is not one of the special kinds. The raw size is 3 + 2 + 2 + 12 = 19.
const std::vector<SessionCodes> kOneSegment{{{200, 40, 40, 255, 255, 51, 240, 64, 3, 1, 20, 20}}};

// Shared by both areas. '?' stands for the area letter and '@' for the label prefix, both filled
// in by WithNames.
const char* const kSessionLines =
    "\r\n"
    "*Number of Sessions:\r\n"
    "\tDc.B\tTop?SeshnNum\r\n"
    "\r\n"
    "*Size of session UpLoad:\r\n"
    "\tDc.W\t128\r\n"
    "\r\n"
    "*SeshnAddrs:\r\n"
    "\tDc.W\t@1Start\r\n"
    "\r\n"
    "@1Start:\r\n"
    "\tDc.W\t20\r\n"
    "\tDc.B\t200,40,40,255,255,51,240,64,3,1,20,20\r\n";

std::string WithNames(std::string text, char area, const std::string& label) {
    // Each '?' becomes one letter and each '@' a label without '@', so both loops end.
    for (std::size_t at; (at = text.find('?')) != std::string::npos;) text[at] = area;
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, label);
    return text;
}

TEST(IncludeFile, PrimaryText) {
    EXPECT_EQ(IncludeFileText(kOneSegment, UploadTarget::Primary),
              "TopPSeshnNum\tEqu\t1\r\n" + WithNames(kSessionLines, 'P', "LmtrSes"));
}

TEST(IncludeFile, UtilityTextHasItsOriginFillAndTrailer) {
    // Raw size 19 in a 128-byte image: 105 bytes of fill, 16 to a line.
    const std::string sixteen = "\tDc.B\t$FF,$FF,$FF,$FF,$FF,$FF,$FF,$FF,$FF,$FF,$FF,$FF,$FF,$FF,$FF,$FF\r\n";
    std::string fill;
    for (int i = 0; i < 6; ++i) fill += sixteen;
    fill += "\tDc.B\t$FF,$FF,$FF,$FF,$FF,$FF,$FF,$FF,$FF\r\n";
    // 52608 is 0xCD80, the utility start for a 128-byte image. The trailer repeats the image size
    // and that start.
    EXPECT_EQ(IncludeFileText(kOneSegment, UploadTarget::Utility),
              "\tORG\t52608\r\nTopUSeshnNum\tEqu\t1\r\n" + WithNames(kSessionLines, 'U', "UtilSes") + fill +
                  "\tDc.W\t128\r\n\tDc.W\t52608\r\n");
}

TEST(IncludeFile, EverySessionGetsItsLabel) {
    const std::vector<SessionCodes> album{testing::PlainSession(2), testing::PlainSession(1)};
    const std::string text = IncludeFileText(album, UploadTarget::Primary);
    EXPECT_NE(text.find("\tDc.W\tLmtrSes1Start\r\n\tDc.W\tLmtrSes2Start\r\n"), std::string::npos);
    // The second session's one 1.5-second segment counts as 1 second. Its code starts with time 15
    // and salt 0.
    EXPECT_NE(text.find("\r\nLmtrSes2Start:\r\n\tDc.W\t1\r\n\tDc.B\t15,40,41,"), std::string::npos);
}

TEST(IncludeFile, NameIsTheAlbumsBaseName) {
    EXPECT_EQ(IncludeFileName("Evening.LA2"), "Evening.inc");
    // Everything from the first point on is dropped, not only the last extension.
    EXPECT_EQ(IncludeFileName("Two.Part.LA2"), "Two.inc");
    EXPECT_EQ(IncludeFileName("Plain"), "Plain.inc");
}

}  // namespace
}  // namespace lumetra

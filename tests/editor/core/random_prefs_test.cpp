// SPDX-License-Identifier: GPL-3.0-or-later
#include <bit>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>

#include "common/core/file_error.h"
#include "editor/core/random_prefs.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

// Splits the float's bit pattern into four bytes, lowest byte first, so expected record bytes are
// little-endian whatever the host's byte order. bit_cast copies the bits unchanged, with no
// numeric conversion.
std::string Single(float v) {
    const auto bits = std::bit_cast<std::uint32_t>(v);
    return {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
            static_cast<char>((bits >> 16) & 0xFF), static_cast<char>(bits >> 24)};
}

// Binary mode keeps newline bytes untranslated, so the file's length is exactly bytes.size(). The
// temporary stream flushes and closes at the end of the statement, before the next line reads the
// file.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Gives back the file's exact bytes, so tests can check what a load or save left on disk.
std::string ReadBytes(const std::filesystem::path& path) {
    return ReadWholeFile(path, 1000);
}

// Prefs set away from the defaults: custom limits, one pair stored disabled, custom times, the
// kept mark and non-zero options. A real decode can then be told apart from a fallback to
// RandomPrefs{}.
RandomPrefs Custom() {
    RandomPrefs p;
    p.pairs = {{{30.5f, 0.5f}, StoredLimits(15, 0, false), {12.5f, 12.5f}, {9, 3}, {600, 40}}};
    p.timeMax = ToPrefsText("2:00,0");
    p.timeMin = ToPrefsText("0:00,5");
    p.timeEnable = ToPrefsText(kTimeKeptMark);
    p.options = 0x25;
    return p;
}

// Pins the encoder's layout. Numbers are 4-byte floats at fixed offsets 0 to 40, three 7-character
// texts start at offset 44, and a single byte follows the texts.
TEST(RandomPrefsRecord, DefaultsLieAtTheirOffsetsLittleEndian) {
    const std::string bytes = EncodeRandomPrefs(RandomPrefs{});
    ASSERT_EQ(bytes.size(), kRandomPrefsSize);
    const struct {
        std::size_t offset;
        float value;
    } numbers[] = {{0, 20}, {4, 4}, {8, 15}, {12, 0}, {16, 20}, {20, 4},
                   {24, 15}, {28, 0}, {32, 350}, {36, 150}, {40, 0}};
    // The offset is streamed into the failure message, so a mismatch names the field that moved.
    for (const auto& n : numbers) EXPECT_EQ(bytes.substr(n.offset, 4), Single(n.value)) << n.offset;
    // Compares against a fixed byte literal as well as Single, so Single and the encoder cannot
    // agree on the same wrong byte order.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x00\x00\xA0\x41", 4));
    // Texts are padded to seven characters with trailing spaces. The default time-enable text is
    // all spaces.
    EXPECT_EQ(bytes.substr(44, 7), "1:00.0 ");
    EXPECT_EQ(bytes.substr(51, 7), "0:10.0 ");
    EXPECT_EQ(bytes.substr(58, 7), "       ");
    // Read as unsigned so the check does not depend on whether char is signed.
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[65]), 255);
}

// Compares with the struct's equality, so any field the codec drops, truncates or swaps makes this
// fail.
TEST(RandomPrefsRecord, RoundTripsEveryField) {
    const RandomPrefs p = Custom();
    EXPECT_EQ(DecodeRandomPrefs(EncodeRandomPrefs(p)), p);
}

TEST(RandomPrefsRecord, OnlyExactlyOneRecordDecodes) {
    const std::string bytes = EncodeRandomPrefs(Custom());
    for (std::size_t size : {0, 1, 65}) EXPECT_FALSE(DecodeRandomPrefs(bytes.substr(0, size))) << size;
    EXPECT_FALSE(DecodeRandomPrefs(bytes + '\0'));
}

// A NaN or an infinity does not reject the record. Only the damaged number is replaced by that
// field's default.
TEST(RandomPrefsRecord, NumbersThatAreNotFiniteTakeTheirDefaults) {
    const struct {
        std::size_t offset;
        float bad;
    } cases[] = {{0, std::numeric_limits<float>::quiet_NaN()},
                 {36, std::numeric_limits<float>::infinity()},
                 {24, -std::numeric_limits<float>::infinity()},
                 {40, std::numeric_limits<float>::quiet_NaN()}};
    for (const auto& c : cases) {
        std::string bytes = EncodeRandomPrefs(RandomPrefs{});
        // Only one field of a default record is overwritten, so equality with RandomPrefs{} shows
        // the bad number became that field's default and nothing else shifted.
        bytes.replace(c.offset, 4, Single(c.bad));
        EXPECT_EQ(DecodeRandomPrefs(bytes), RandomPrefs{}) << c.offset;
    }
}

// Only the exact string "1234567" turns time randomising off. Its reverse, all spaces and all NULs
// leave it on.
TEST(RandomPrefsRecord, OnlyTheKeptMarkStopsTimeFromBeingRandomised) {
    const struct {
        const char* mark;
        bool enabled;
    } cases[] = {{"1234567", false}, {"7654321", true}, {"       ", true}, {"123456", true},
                 {"\0\0\0\0\0\0\0", true}};
    for (const auto& c : cases) {
        RandomPrefs p;
        // The string_view takes exactly seven bytes. "123456" therefore carries its terminating
        // NUL as the seventh character, and the all-NUL case keeps its embedded zeros.
        p.timeEnable = ToPrefsText(std::string_view(c.mark, 7));
        EXPECT_EQ(p.timeEnabled(), c.enabled) << c.mark;
    }
    EXPECT_TRUE(RandomPrefs{}.timeEnabled());
}

// A disabled pair is stored with both values negated. A zero becomes kDisabledZero, since negating
// it would change nothing. enabled() tells the stored forms apart, and ShownValue turns either
// form back into the typed value. Example: (20, 4.5, disabled) is stored as (-20, -4.5) and shown
// as 20 and 4.5.
TEST(RandomPrefsRecord, DisabledPairsAreStoredNegatedAndShownAsTheirValue) {
    const struct {
        float max, min;
        bool enabled;
        RandomLimits stored;
    } cases[] = {
        {15, 0, false, {-15, kDisabledZero}}, {0, 0, false, {kDisabledZero, kDisabledZero}},
        {20, 4.5f, false, {-20, -4.5f}},      {15, 0, true, {15, 0}},
        {0, 0, true, {0, 0}},
    };
    for (const auto& c : cases) {
        const RandomLimits stored = StoredLimits(c.max, c.min, c.enabled);
        EXPECT_EQ(stored, c.stored) << c.max << " " << c.min;
        EXPECT_EQ(stored.enabled(), c.enabled);
        EXPECT_EQ(ShownValue(stored.max), c.max);
        EXPECT_EQ(ShownValue(stored.min), c.min);
    }
}

class RandomPrefsFile : public ::testing::Test {
protected:
    testing::TempFolder home;
    // Members initialise in declaration order, so home already exists when path is built from it.
    // Each test gets its own empty folder.
    std::filesystem::path path = home / kRandomPrefsFileName;
};

// Load treats any length other than one record as damage: it returns the defaults and rewrites the
// file with the default record.
TEST_F(RandomPrefsFile, LoadReplacesAFileOfAnyOtherLengthWithTheDefaults) {
    const std::string good = EncodeRandomPrefs(Custom());
    for (std::size_t size : {0, 1, 65, 67}) {
        std::filesystem::remove(path);
        // Size 0 leaves no file, so the first pass also covers a missing file. Other sizes are
        // prefixes of a valid record with one extra byte appended, so the bytes are real prefs
        // data of the wrong length.
        if (size > 0) WriteBytes(path, (good + "x").substr(0, size));
        EXPECT_EQ(LoadRandomPrefs(path), RandomPrefs{}) << size;
        EXPECT_EQ(ReadBytes(path), EncodeRandomPrefs(RandomPrefs{})) << size;
    }
    std::filesystem::remove(path);
    EXPECT_EQ(LoadRandomPrefs(path), RandomPrefs{});
    // Loading from a missing path leaves a full-length record on disk.
    EXPECT_EQ(ReadBytes(path).size(), kRandomPrefsSize);
}

TEST_F(RandomPrefsFile, LoadKeepsARecordOfTheRightLength) {
    WriteBytes(path, EncodeRandomPrefs(Custom()));
    EXPECT_EQ(LoadRandomPrefs(path), Custom());
    // A file of the right length is not rewritten into some other form. Its bytes stay exactly as
    // written.
    EXPECT_EQ(ReadBytes(path), EncodeRandomPrefs(Custom()));
}

// ReadRandomPrefs falls back to the defaults like Load does, but it leaves a short file as it was
// and creates no missing file.
TEST_F(RandomPrefsFile, ReadNeverWrites) {
    WriteBytes(path, "short");
    EXPECT_EQ(ReadRandomPrefs(path), RandomPrefs{});
    EXPECT_EQ(ReadBytes(path), "short");
    EXPECT_EQ(ReadRandomPrefs(home / "missing.da2"), RandomPrefs{});
    EXPECT_FALSE(std::filesystem::exists(home / "missing.da2"));
}

TEST_F(RandomPrefsFile, SaveReplacesTheRecordAndReportsAFailedWrite) {
    WriteBytes(path, std::string(70, 'x'));
    // The old file is longer than a record, so the size check below shows Save truncates rather
    // than overwriting in place.
    SaveRandomPrefs(path, Custom());
    EXPECT_EQ(ReadRandomPrefs(path), Custom());
    EXPECT_EQ(ReadBytes(path).size(), kRandomPrefsSize);

    const std::filesystem::path nowhere = home / "no folder" / kRandomPrefsFileName;
    EXPECT_THROW(SaveRandomPrefs(nowhere, Custom()), FileError);
    // Load throws here, unlike the missing-file case above, where the folder existed.
    EXPECT_THROW(LoadRandomPrefs(nowhere), FileError);
}

}  // namespace
}  // namespace lumetra

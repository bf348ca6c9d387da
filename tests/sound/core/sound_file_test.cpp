// SPDX-License-Identifier: GPL-3.0-or-later
#include <fstream>
#include <gtest/gtest.h>

#include "common/core/file_error.h"
#include "session/core/record_file.h"
#include "sound/core/sound_file.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

// Every field holds a distinct value and the samples count down from 255, so a swapped or shifted
// field shows in the byte comparison.
SoundRecord SampleRecord() {
    SoundRecord r;
    r.reserved = 0x5A;
    r.amplitude = {100, 0, 37, 1};
    r.phase = {0, 255, 128, 9};
    r.waveform = {0, 1, 2, 3};
    for (int i = 0; i < kSoundTableSize; ++i) r.samples[i] = static_cast<std::uint8_t>(255 - i);
    return r;
}

TEST(SoundRecord, LaysOutTheRowsThenTheSamples) {
    const std::string bytes = EncodeSoundRecord(SampleRecord());
    ASSERT_EQ(bytes.size(), kSoundRecordSize);
    // The first 15 bytes show the layout: the reserved byte, four amplitudes, four phases, four
    // waveforms, then the first two samples 0xFF and 0xFE; the length is given because the literal
    // holds zero bytes.
    const std::string head("\x5A\x64\x00\x25\x01\x00\xFF\x80\x09\x00\x01\x02\x03\xFF\xFE", 15);
    EXPECT_EQ(bytes.substr(0, 15), head);
    // The final byte is the last sample, 255 minus its index wrapped to eight bits.
    EXPECT_EQ(static_cast<std::uint8_t>(bytes.back()), 0);
    const SoundRecord back = DecodeSoundRecord(bytes);
    EXPECT_EQ(EncodeSoundRecord(back), bytes);
}

TEST(SoundRecord, ShortBytesAreACorruptFileAndLongerOnesGiveRecordOne) {
    const std::string bytes = EncodeSoundRecord(SampleRecord());
    try {
        // A record one byte short throws FileError carrying kCorruptFileText.
        DecodeSoundRecord(std::string_view(bytes).substr(0, kSoundRecordSize - 1));
        FAIL() << "a short record was accepted";
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), kCorruptFileText);
    }
    // Bytes past one record are ignored; only the first record is decoded.
    EXPECT_EQ(EncodeSoundRecord(DecodeSoundRecord(bytes + bytes.substr(0, 100))), bytes);
}

TEST(SoundFile, WritesAndReadsBackRecordOne) {
    testing::TempFolder dir;
    WriteSoundFile(dir / "a.snd", SampleRecord());
    // The written file holds exactly one record.
    EXPECT_EQ(std::filesystem::file_size(dir / "a.snd"), kSoundRecordSize);
    EXPECT_EQ(EncodeSoundRecord(ReadSoundFile(dir / "a.snd")), EncodeSoundRecord(SampleRecord()));
    // A missing file, a three-byte file and a directory each throw FileError.
    EXPECT_THROW(ReadSoundFile(dir / "missing.snd"), FileError);
    std::ofstream(dir / "short.snd") << "abc";
    EXPECT_THROW(ReadSoundFile(dir / "short.snd"), FileError);
    EXPECT_THROW(ReadSoundFile(dir.path()), FileError);
}

TEST(File2SoundTable, CorrectsAmplitudesAndUnknownWaveforms) {
    SoundRecord r;
    // Amplitudes above 100 come back as 100; waveform codes 7 and 4 are unknown and become Sine,
    // while 3 reads as Sawtooth and 2 as Square; phases pass through unchanged.
    r.amplitude = {101, 255, 100, 0};
    r.phase = {255, 0, 17, 200};
    r.waveform = {7, 3, 4, 2};
    const auto rows = File2SoundTable(r);
    const HarmonicRow expected[] = {{100, 255, Waveform::Sine},
                                    {100, 0, Waveform::Sawtooth},
                                    {100, 17, Waveform::Sine},
                                    {0, 200, Waveform::Square}};
    for (int k = 0; k < kHarmonicRows; ++k) {
        EXPECT_EQ(rows[k].amplitude, expected[k].amplitude) << k;
        EXPECT_EQ(rows[k].phase, expected[k].phase) << k;
        EXPECT_EQ(rows[k].waveform, expected[k].waveform) << k;
    }
}

// lastRead supplies only the reserved byte; amplitudes, phases and waveforms come from the rows,
// and the samples are copied as given.
TEST(SoundTable2File, TakesTheRowsAndTableAndKeepsByteZeroAsRead) {
    SoundRecord lastRead;
    lastRead.reserved = 0xC3;
    std::array<HarmonicRow, kHarmonicRows> rows{};
    rows[1] = {42, 256, Waveform::Square};  // a phase past the slider's end is stored as 0
    rows[3] = {0, 255, Waveform::Triangle};
    SoundSamples samples{};
    samples[255] = 9;
    const SoundRecord r = SoundTable2File(lastRead, rows, samples);
    EXPECT_EQ(r.reserved, 0xC3);
    // Rows 0 and 2, left value-initialized, store amplitude 100, phase 0 and waveform code 0;
    // Square is stored as 2 and Triangle as 1.
    EXPECT_EQ(r.amplitude, (std::array<std::uint8_t, 4>{100, 42, 100, 0}));
    EXPECT_EQ(r.phase, (std::array<std::uint8_t, 4>{0, 0, 0, 255}));
    EXPECT_EQ(r.waveform, (std::array<std::uint8_t, 4>{0, 2, 0, 1}));
    EXPECT_EQ(r.samples, samples);
    // With a default SoundRecord as lastRead the reserved byte is 0.
    EXPECT_EQ(SoundTable2File(SoundRecord{}, rows, samples).reserved, 0);
}

}  // namespace
}  // namespace lumetra

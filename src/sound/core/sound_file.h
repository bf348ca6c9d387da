// SPDX-License-Identifier: GPL-3.0-or-later
// Sound table files (.snd): one 269-byte record holding the generator's rows and the table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "wave_synthesis.h"

namespace lumetra {

inline constexpr std::size_t kSoundRecordSize = 269;
inline constexpr std::size_t kSoundSamplesOffset = 13;
inline constexpr const char* kSoundFileExtension = ".snd";

struct SoundRecord {
    std::uint8_t reserved = 0;  // byte 0: the generator never sets it, only carries it
    std::array<std::uint8_t, kHarmonicRows> amplitude{};
    std::array<std::uint8_t, kHarmonicRows> phase{};
    std::array<std::uint8_t, kHarmonicRows> waveform{};
    SoundSamples samples{};
};

std::string EncodeSoundRecord(const SoundRecord& record);
// Record 1 of the bytes; throws FileError with kCorruptFileText when they are too short.
SoundRecord DecodeSoundRecord(std::string_view bytes);

// Record 1 of a file; throws FileError.
SoundRecord ReadSoundFile(const std::filesystem::path& path);
// Replaces the file atomically with the record; throws FileError.
void WriteSoundFile(const std::filesystem::path& path, const SoundRecord& record);

// The record of the window's rows and table; byte 0 comes from the record last read.
SoundRecord SoundTable2File(const SoundRecord& lastRead,
                            const std::array<HarmonicRow, kHarmonicRows>& rows,
                            const SoundSamples& samples);
// The rows of a record: an amplitude above 100 becomes 100, an unknown waveform a sine.
std::array<HarmonicRow, kHarmonicRows> File2SoundTable(const SoundRecord& record);

}  // namespace lumetra

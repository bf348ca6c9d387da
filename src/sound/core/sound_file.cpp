// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "common/core/file_error.h"
#include "session/core/record_file.h"

namespace lumetra {
namespace {

// The record's layout: byte 0 is reserved, the four amplitude bytes are at 1 to 4, the four phase
// bytes at 5 to 8 and the four waveform bytes at 9 to 12. The samples start at kSoundSamplesOffset
// (13) and run to the end of the record.
constexpr std::size_t kAmplitudeOffset = 1;
constexpr std::size_t kPhaseOffset = 5;
constexpr std::size_t kWaveformOffset = 9;

// Overwrites bytes in place from offset, so the string must already be long enough to hold offset
// plus all the values.
template <typename Array>
void Put(std::string& bytes, std::size_t offset, const Array& values) {
    std::copy(values.begin(), values.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Each char is cast to uint8_t, so a byte above 127 comes back as 128 to 255 rather than as a
// negative value. There is no bounds check here; it relies on the size check in DecodeSoundRecord.
template <typename Array>
void Take(std::string_view bytes, std::size_t offset, Array& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<std::uint8_t>(bytes[offset + i]);
}

}  // namespace

std::string EncodeSoundRecord(const SoundRecord& record) {
    // Starting from kSoundRecordSize zero bytes ensures every Put below lands inside the string.
    std::string bytes(kSoundRecordSize, '\0');
    bytes[0] = static_cast<char>(record.reserved);
    Put(bytes, kAmplitudeOffset, record.amplitude);
    Put(bytes, kPhaseOffset, record.phase);
    Put(bytes, kWaveformOffset, record.waveform);
    Put(bytes, kSoundSamplesOffset, record.samples);
    return bytes;
}

SoundRecord DecodeSoundRecord(std::string_view bytes) {
    // Only input that is too short is rejected. Bytes past kSoundRecordSize are ignored, so the
    // first record of a longer buffer still decodes.
    if (bytes.size() < kSoundRecordSize) throw FileError(kCorruptFileText);
    SoundRecord record;
    record.reserved = static_cast<std::uint8_t>(bytes[0]);
    Take(bytes, kAmplitudeOffset, record.amplitude);
    Take(bytes, kPhaseOffset, record.phase);
    Take(bytes, kWaveformOffset, record.waveform);
    Take(bytes, kSoundSamplesOffset, record.samples);
    return record;
}

// A file shorter than one record reaches DecodeSoundRecord short and throws FileError with
// kCorruptFileText.
SoundRecord ReadSoundFile(const std::filesystem::path& path) {
    // Only record 1 counts, so a longer file is read no further.
    return DecodeSoundRecord(ReadFileStart(path, kSoundRecordSize));
}

void WriteSoundFile(const std::filesystem::path& path, const SoundRecord& record) {
    WriteFileAtomic(path, EncodeSoundRecord(record));
}

SoundRecord SoundTable2File(const SoundRecord& lastRead,
                            const std::array<HarmonicRow, kHarmonicRows>& rows,
                            const SoundSamples& samples) {
    SoundRecord record;
    // Byte 0 comes from the record last read, so saving keeps whatever value it held.
    record.reserved = lastRead.reserved;
    for (int k = 0; k < kHarmonicRows; ++k) {
        const HarmonicRow& row = rows[k];
        // The amplitude is clamped to 0 to kMaxAmplitude, so 150 becomes 100 and -5 becomes 0.
        record.amplitude[k] = static_cast<std::uint8_t>(std::clamp(row.amplitude, 0, kMaxAmplitude));
        // A phase above kMaxPhase becomes 0, not 255, and a negative phase also becomes 0. For
        // example, 300 becomes 0 and 200 stays 200.
        record.phase[k] = static_cast<std::uint8_t>(row.phase > kMaxPhase ? 0 : std::max(row.phase, 0));
        record.waveform[k] = static_cast<std::uint8_t>(row.waveform);
    }
    record.samples = samples;
    return record;
}

std::array<HarmonicRow, kHarmonicRows> File2SoundTable(const SoundRecord& record) {
    std::array<HarmonicRow, kHarmonicRows> rows;
    for (int k = 0; k < kHarmonicRows; ++k) {
        // A stored amplitude byte above 100, such as 200, is read back as 100.
        rows[k].amplitude = std::min<int>(record.amplitude[k], kMaxAmplitude);
        rows[k].phase = record.phase[k];
        // A waveform byte above Sawtooth (3), such as 7, falls back to Sine.
        rows[k].waveform = record.waveform[k] <= static_cast<int>(Waveform::Sawtooth)
                               ? static_cast<Waveform>(record.waveform[k])
                               : Waveform::Sine;
    }
    return rows;
}

}  // namespace lumetra

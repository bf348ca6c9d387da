// SPDX-License-Identifier: GPL-3.0-or-later
// Any 269 bytes as a sound file: loading corrects the rows into range, the generator ends
// on every such record (byte 0 picks the amplification and inversion) with a table whose
// peaks it reports, and saving keeps byte 0 and the table as they were.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sound/core/sound_file.h"
#include "sound/core/sound_table_text.h"
#include "sound/core/wave_synthesis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumetra;
    if (size < kSoundRecordSize) return 0;
    const SoundRecord record =
        DecodeSoundRecord(std::string_view(reinterpret_cast<const char*>(data), size));
    WaveSettings settings;
    settings.rows = File2SoundTable(record);
    for (const HarmonicRow& row : settings.rows)
        if (row.amplitude > kMaxAmplitude || row.phase > kMaxPhase ||
            row.waveform > Waveform::Sawtooth)
            std::abort();
    settings.amplification = (record.reserved & 0x7F) / 16.0;
    settings.invert = record.reserved & 0x80;

    const SynthesisResult result = SynthesizeTable(settings);
    if (!result.allAmplitudesZero) {
        const auto [lo, hi] = std::minmax_element(result.samples.begin(), result.samples.end());
        if (result.fitStopped || !result.passes.back().fitted || *lo != result.minValue ||
            *hi != result.maxValue)
            std::abort();
    }
    const SoundRecord saved = SoundTable2File(record, settings.rows, record.samples);
    if (saved.reserved != record.reserved || saved.samples != record.samples) std::abort();
    if (SoundTableText(saved.samples).size() != 16u * 74) std::abort();
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-tool sound synth / sound text: the wave table generator without its window.
#include <array>
#include <charconv>
#include <string_view>
#include <vector>

#include "common/core/file_error.h"
#include "common/core/number_text.h"
#include "sound/core/sound_file.h"
#include "sound/core/sound_table_text.h"
#include "sound/core/wave_synthesis.h"
#include "tool_subcommands.h"

namespace lumetra {
namespace {

// The index found here is cast to Waveform in ApplyRow, so this order must match that enum's
// values.
constexpr std::array<std::string_view, 4> kWaveformNames{"sine", "triangle", "square", "sawtooth"};

// Base-10 parse that must use up the whole text: "12x" stops at the x and is refused, and so are a
// leading '+' or space. The bounds are inclusive, and every failure becomes a UsageError that
// names the field.
int WholeNumber(std::string_view text, int lowest, int highest, const std::string& what) {
    int n = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || ptr != text.data() + text.size() || n < lowest || n > highest)
        throw UsageError(what + " must be a whole number from " + std::to_string(lowest) +
                         " to " + std::to_string(highest) + ", not '" + std::string(text) + "'");
    return n;
}

// "K:WAVE:AMP:PHASE", as --row takes it.
void ApplyRow(const std::string& spec, std::array<HarmonicRow, kHarmonicRows>& rows) {
    // Splits at every colon: "2:sine:50:0" gives four parts. A trailing colon adds an empty last
    // part, which WholeNumber then refuses.
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t colon = spec.find(':', from);
        // When no colon is left, colon - from is huge, and substr clamps it to the rest of the
        // text.
        parts.push_back(std::string_view(spec).substr(from, colon - from));
        if (colon == std::string::npos) break;
        from = colon + 1;
    }
    if (parts.size() != 4) throw UsageError("--row takes K:WAVE:AMP:PHASE, not '" + spec + "'");
    // K selects the entry in rows, so it must be from 0 to kHarmonicRows - 1.
    const int k = WholeNumber(parts[0], 0, kHarmonicRows - 1, "the row");
    std::size_t wave = 0;
    while (wave < kWaveformNames.size() && kWaveformNames[wave] != parts[1]) ++wave;
    if (wave == kWaveformNames.size())
        throw UsageError("the waveform must be sine, triangle, square or sawtooth, not '" +
                         std::string(parts[1]) + "'");
    // A later --row with the same K overwrites an earlier one. The fields go in the order
    // amplitude, phase, waveform.
    rows[k] = {WholeNumber(parts[2], 0, kMaxAmplitude, "the amplitude"),
               WholeNumber(parts[3], 0, kMaxPhase, "the phase"), static_cast<Waveform>(wave)};
}

WaveSettings SettingsOf(const ToolInvocation& inv) {
    WaveSettings settings;
    // --row may repeat; the rows are applied in command-line order, onto the default settings.
    for (const std::string& row : inv.valuesOf("--row")) ApplyRow(row, settings.rows);
    if (const std::optional<std::string> amp = inv.value("--amp")) {
        // Reads the number with the invocation's decimal separator.
        const std::optional<double> a = ParseNumber(*amp, inv.decimalSep);
        if (!a) throw UsageError("--amp takes a number, not '" + *amp + "'");
        settings.amplification = *a;
    }
    settings.invert = inv.hasFlag("--invert");
    return settings;
}

// Goes through float before formatting, so the text shows single precision.
std::string NumberText(double value, char decimalSep) {
    return FormatSingle(static_cast<float>(value), decimalSep);
}

// Writes the table as "Save Sound File As..." would, and says what the fit settled on.
int RunSynth(const ToolInvocation& inv, std::ostream& out) {
    inv.require(0, {"--row", "--amp", "--invert", "-o"});
    const std::optional<std::string> target = inv.value("-o");
    if (!target) throw UsageError("-o OUT.snd is required");
    const WaveSettings settings = SettingsOf(inv);
    const SynthesisResult result = SynthesizeTable(settings);
    // Checked before anything is written, so in this case no output file is created.
    if (result.allAmplitudesZero) throw std::runtime_error("All Amplitude values are set to zero");
    try {
        // The table goes out with a default SoundRecord around the rows and the synthesized
        // samples.
        WriteSoundFile(*target, SoundTable2File(SoundRecord{}, settings.rows, result.samples));
    } catch (const FileError& e) {
        // Adds the target path to the message, which the caught error does not carry.
        throw FileError(*target + ": " + e.what());
    }
    out << "root cycles " << result.rootCycles << ", amplification "
        << NumberText(result.amplification, inv.decimalSep) << ", offset " << result.offset
        << ", max " << result.maxValue << ", min " << result.minValue << "\n";
    return 0;
}

int RunText(const ToolInvocation& inv, std::ostream& out) {
    inv.require(1);
    try {
        out << SoundTableText(ReadSoundFile(inv.operands[0]).samples);
    } catch (const FileError& e) {
        throw FileError(inv.operands[0] + ": " + e.what());
    }
    return 0;
}

}  // namespace

int RunSound(const ToolInvocation& inv, std::ostream& out) {
    // Drops the leading word, so sub.command becomes "synth" or "text" and the operands after it
    // belong to that command.
    const ToolInvocation sub = inv.shifted();
    if (sub.command == "synth") return RunSynth(sub, out);
    if (sub.command == "text") return RunText(sub, out);
    throw UsageError("unknown sound command '" + sub.command + "' (synth or text)");
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The wave table generator's arithmetic: four harmonic rows summed into 256 one-byte
// samples, with the auto-fit that scales and centres the table into 0 ... 255.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "devicelink/core/device_memory_map.h"

namespace lumetra {

inline constexpr int kHarmonicRows = 4;
inline constexpr int kSoundTableSize = static_cast<int>(kSoundTableBytes);  // one device table
inline constexpr int kMaxAmplitude = 100;
inline constexpr int kMaxPhase = 255;
// The amplification factor accepted from the box; larger factors only cost overflow passes.
inline constexpr double kMaxAmplification = 100.0;
// A safety net for the auto-fit, far above what any input needs.
inline constexpr int kMaxSynthesisPasses = 10000;

enum class Waveform : std::uint8_t { Sine = 0, Triangle = 1, Square = 2, Sawtooth = 3 };

using SoundSamples = std::array<std::uint8_t, kSoundTableSize>;

// One harmonic row; the defaults are those the window starts with.
struct HarmonicRow {
    int amplitude = kMaxAmplitude;  // 0 ... 100, hundredths
    int phase = 0;                  // 0 ... 255, 1/256 of a cycle of the row's own frequency
    Waveform waveform = Waveform::Sine;
};

struct WaveSettings {
    std::array<HarmonicRow, kHarmonicRows> rows{};
    double amplification = 1.0;
    bool invert = false;
};

// One pass over the 256 samples, for following the auto-fit.
struct SynthesisPass {
    double amplification = 0.0;
    int offset = 0;
    bool fitted = false;  // every sample within 0 ... 255
    int maxValue = 0;     // of a fitted pass, before any inversion
    int minValue = 0;
};

struct SynthesisResult {
    // Rows 0 to 3 all silent: no table, and the caller keeps the previous one.
    bool allAmplitudesZero = false;
    SoundSamples samples{};
    int rootCycles = 0;          // N: 1, 2 or 4
    double amplification = 0.0;  // as the box holds it after the auto-fit
    int offset = 0;              // as the centring left it
    int maxValue = 0;
    int minValue = 0;
    std::vector<SynthesisPass> passes;
    bool fitStopped = false;     // the safety net ended the passes
};

// N: 4 when row 1 sounds, else 2 when row 2 does, else 1; 0 when no row can sound.
int RootCycles(const std::array<HarmonicRow, kHarmonicRows>& rows);

// The generator's table. Deterministic and bounded: a typed amplification outside
// 0 ... kMaxAmplification (or not a number) is taken as the nearest bound; once the
// auto-fit has raised the amplification into an overflow it steps down to the first table
// that fits and stops there (raising again would overflow again, for ever). An inverted
// table is the exact mirror of the upright one.
SynthesisResult SynthesizeTable(const WaveSettings& settings);

// A number as its text box holds it after the program writes it as a single-precision
// value, read back.
double SingleBoxValue(double value);

}  // namespace lumetra

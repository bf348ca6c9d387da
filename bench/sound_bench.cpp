// SPDX-License-Identifier: GPL-3.0-or-later
// The wave table generator recomputes its table after every slider release, so one
// synthesis must stay well within a frame: the window's default table (4 passes) should
// take under 2 ms. The slowest input of the termination grid in the unit tests is a typed
// amplification of 5 over two sawtooth and two sine rows, whose overflow passes step the
// amplification down 0.025 at a time (210 passes).
#include <benchmark/benchmark.h>

#include "sound/core/wave_synthesis.h"

namespace {

using namespace lumetra;

void Synthesize(benchmark::State& state, const WaveSettings& settings) {
    std::size_t passes = 0;
    for (auto _ : state) {
        const SynthesisResult result = SynthesizeTable(settings);
        passes = result.passes.size();
        benchmark::DoNotOptimize(result.samples);
    }
    state.counters["passes"] = static_cast<double>(passes);
}

void BM_SynthesizeDefaultTable(benchmark::State& state) { Synthesize(state, WaveSettings{}); }
BENCHMARK(BM_SynthesizeDefaultTable)->Unit(benchmark::kMicrosecond);

void BM_SynthesizeSlowestGridInput(benchmark::State& state) {
    WaveSettings settings;
    settings.rows = {HarmonicRow{0, 77, Waveform::Sawtooth}, HarmonicRow{100, 154, Waveform::Sawtooth},
                     HarmonicRow{100, 231, Waveform::Sine}, HarmonicRow{100, 52, Waveform::Sine}};
    settings.amplification = 5.0;
    Synthesize(state, settings);
}
BENCHMARK(BM_SynthesizeSlowestGridInput)->Unit(benchmark::kMicrosecond);

}  // namespace

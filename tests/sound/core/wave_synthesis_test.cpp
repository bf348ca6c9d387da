// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "sound/core/wave_synthesis.h"

namespace lumetra {
namespace {

// Only row 0 sounds, with the given waveform and phase.
WaveSettings FirstRowOnly(Waveform waveform, int phase = 0) {
    WaveSettings s;
    // Every row is silenced first so only the row set next sounds, whatever the defaults hold.
    for (HarmonicRow& row : s.rows) row.amplitude = 0;
    // Rows take amplitude, phase and waveform in that order; 100 is the full amplitude these tests
    // use.
    s.rows[0] = {100, phase, waveform};
    return s;
}

// 0 for samples 0 ... 127 and 255 for 128 ... 255, or the mirror of it.
SoundSamples HalfAndHalf(bool lowFirst) {
    SoundSamples samples;
    for (int i = 0; i < kSoundTableSize; ++i)
        samples[i] = (i < 128) == lowFirst ? 0 : 255;
    return samples;
}

TEST(SynthesizeTable, SquareOnTheRootFitsThroughTheCapToFullRange) {
    const SynthesisResult r = SynthesizeTable(FirstRowOnly(Waveform::Square));
    EXPECT_FALSE(r.allAmplitudesZero);
    EXPECT_EQ(r.rootCycles, 1);
    // The fit keeps every pass it tried: amplification 1, a raise to 3.1875 that still fits, a
    // raise to 4.0 that overflows, and a step back to 3.975 that fits the full range.
    ASSERT_EQ(r.passes.size(), 4u);
    // At 1 the square's ±1 maps to 128 ± 32, so 160 and 96; 3.1875 gives 128 ± 102, so 230 and 26;
    // 4.0 would reach 128 + 128 = 256, so that pass fails and reports peaks of 0; 3.975 gives
    // ±127.2, ending on 255 and 0.
    const struct {
        double amplification;
        bool fitted;
        int maxValue, minValue;
    } expected[] = {{1.0, true, 160, 96}, {3.1875, true, 230, 26}, {4.0, false, 0, 0},
                    {3.975, true, 255, 0}};
    for (std::size_t p = 0; p < r.passes.size(); ++p) {
        EXPECT_DOUBLE_EQ(r.passes[p].amplification, expected[p].amplification) << p;
        EXPECT_EQ(r.passes[p].fitted, expected[p].fitted) << p;
        EXPECT_EQ(r.passes[p].maxValue, expected[p].maxValue) << p;
        EXPECT_EQ(r.passes[p].minValue, expected[p].minValue) << p;
        EXPECT_EQ(r.passes[p].offset, 0) << p;
    }
    // The result takes the amplification, offset and peaks of the last fitted pass.
    EXPECT_DOUBLE_EQ(r.amplification, 3.975);
    EXPECT_EQ(r.offset, 0);
    EXPECT_EQ(r.maxValue, 255);
    EXPECT_EQ(r.minValue, 0);
    EXPECT_FALSE(r.fitStopped);
    // The square is +1 over its first half cycle, and since each sample is 128 minus the scaled
    // wave, that half comes out as 0.
    EXPECT_EQ(r.samples, HalfAndHalf(true));
}

TEST(SynthesizeTable, InvertingOrHalfACyclePhaseMirrorsTheSquare) {
    WaveSettings inverted = FirstRowOnly(Waveform::Square);
    inverted.invert = true;
    // Inverting the table and moving the phase by 128 steps, half a cycle, both give the mirrored
    // table.
    EXPECT_EQ(SynthesizeTable(inverted).samples, HalfAndHalf(false));
    EXPECT_EQ(SynthesizeTable(FirstRowOnly(Waveform::Square, 128)).samples, HalfAndHalf(false));
}

TEST(SynthesizeTable, FirstPassOfEachWaveformAtFullAmplitude) {
    // 128 - 32·y: the peaks of the row's value y at amplification 1.
    const struct {
        Waveform waveform;
        int maxValue, minValue;
    } cases[] = {
        {Waveform::Sine, 160, 96},
        {Waveform::Triangle, 159, 96},  // x at 3pi/2 lands a hair short of the trough
        {Waveform::Square, 160, 96},
        {Waveform::Sawtooth, 159, 96},  // 1 - x/pi ends one step short of -1
    };
    for (const auto& c : cases) {
        // Only the first pass is checked, since later passes rescale the peaks.
        const SynthesisResult r = SynthesizeTable(FirstRowOnly(c.waveform));
        ASSERT_FALSE(r.passes.empty());
        EXPECT_EQ(r.passes[0].maxValue, c.maxValue) << int(c.waveform);
        EXPECT_EQ(r.passes[0].minValue, c.minValue) << int(c.waveform);
    }
}

TEST(SynthesizeTable, SawtoothFallsFromTheStartOfTheTable) {
    const SynthesisResult r = SynthesizeTable(FirstRowOnly(Waveform::Sawtooth));
    // Rising values: the sample is 128 minus the falling wave.
    for (int i = 1; i < kSoundTableSize; ++i) EXPECT_GE(r.samples[i], r.samples[i - 1]) << i;
    // So the first sample is the trough and the last the peak.
    EXPECT_EQ(r.samples[0], r.minValue);
    EXPECT_EQ(r.samples[255], r.maxValue);
}

TEST(RootCycles, FollowsTheFirstSoundingRowOfTheMiddleTwo) {
    const struct {
        std::array<int, 4> amplitudes;
        int rootCycles;
    } cases[] = {
        {{100, 1, 0, 0}, 4}, {{0, 50, 50, 0}, 4}, {{0, 0, 1, 0}, 2},  {{100, 0, 30, 100}, 2},
        {{100, 0, 0, 0}, 1}, {{0, 0, 0, 7}, 1},   {{0, 0, 0, 0}, 0},
    };
    // The middle two rows decide: row 1 sounding gives 4 even when row 2 sounds too, row 2 alone
    // gives 2, rows 0 or 3 alone give 1, and silence gives 0.
    for (const auto& c : cases) {
        WaveSettings s;
        for (int k = 0; k < kHarmonicRows; ++k) s.rows[k].amplitude = c.amplitudes[k];
        EXPECT_EQ(RootCycles(s.rows), c.rootCycles);
        const SynthesisResult r = SynthesizeTable(s);
        EXPECT_EQ(r.rootCycles, c.rootCycles);
        // Zero root cycles and the all-zero flag always go together here.
        EXPECT_EQ(r.allAmplitudesZero, c.rootCycles == 0);
    }
}

TEST(SynthesizeTable, AllRowsSilentGivesNoTableAndKeepsTheAmplification) {
    WaveSettings s;
    // Phase and waveform don't matter once every amplitude is 0.
    for (HarmonicRow& row : s.rows) row = {0, 200, Waveform::Square};
    s.amplification = 2.5;
    const SynthesisResult r = SynthesizeTable(s);
    EXPECT_TRUE(r.allAmplitudesZero);
    // No pass runs, and the typed amplification comes back as it was instead of being fitted.
    EXPECT_TRUE(r.passes.empty());
    EXPECT_DOUBLE_EQ(r.amplification, 2.5);
}

TEST(SynthesizeTable, ATypedAmplificationOutsideTheRangeStillEndsInAFittedTable) {
    // Negative, NaN, infinite, huge and zero amplifications.
    const double typed[] = {-3.0, std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(), 1e30, 0.0};
    for (double a : typed) {
        WaveSettings s = FirstRowOnly(Waveform::Sine);
        s.amplification = a;
        const SynthesisResult r = SynthesizeTable(s);
        ASSERT_FALSE(r.passes.empty()) << a;
        // The first pass starts from the typed value brought into 0 to kMaxAmplification, and the
        // fit still ends with a lone sine spanning the full 0 to 255.
        EXPECT_GE(r.passes.front().amplification, 0.0) << a;
        EXPECT_LE(r.passes.front().amplification, kMaxAmplification) << a;
        EXPECT_TRUE(r.passes.back().fitted) << a;
        EXPECT_EQ(r.maxValue - r.minValue, 255) << a;
    }
}

TEST(SingleBoxValue, KeepsSevenSignificantDigits) {
    // Rounding to seven significant digits also clears the binary error in 4.0 - 0.025.
    EXPECT_DOUBLE_EQ(SingleBoxValue(4.0 - 0.025), 3.975);
    EXPECT_DOUBLE_EQ(SingleBoxValue(1.0 / 3), 0.3333333);
    EXPECT_DOUBLE_EQ(SingleBoxValue(2.0), 2.0);
}

// Rows 0 and 3 with the given waveforms and phases, rows 1 and 2 silent.
WaveSettings OuterRows(Waveform w0, Waveform w3, int phase3) {
    WaveSettings s;
    // Rows 1 and 2 are silenced, so the root follows rows 0 and 3 and is 1.
    s.rows[1].amplitude = s.rows[2].amplitude = 0;
    s.rows[0] = {100, 0, w0};
    s.rows[3] = {100, phase3, w3};
    return s;
}

TEST(SynthesizeTable, ARaiseIntoOverflowEndsTheFitAtTheFirstTableThatFits) {
    // Lop-sided tables: the centring moves only half way, so the top reaches 255 with room
    // left below and raising the amplification again would only overflow again.
    const WaveSettings cases[] = {OuterRows(Waveform::Sine, Waveform::Sine, 64),
                                  OuterRows(Waveform::Sawtooth, Waveform::Triangle, 77),
                                  OuterRows(Waveform::Square, Waveform::Sawtooth, 200)};
    for (const WaveSettings& s : cases) {
        const SynthesisResult r = SynthesizeTable(s);
        // The first pass that overflowed.
        const auto overflow = std::find_if(r.passes.begin(), r.passes.end(),
                                           [](const SynthesisPass& p) { return !p.fitted; });
        ASSERT_NE(overflow, r.passes.end());
        // After that overflow the amplification never rises again.
        for (auto p = overflow + 1; p != r.passes.end(); ++p)
            EXPECT_LE(p->amplification, (p - 1)->amplification);
        EXPECT_TRUE(r.passes.back().fitted);
        // These tables stop short of the full span yet end fitted, without the safety stop cutting
        // them short.
        EXPECT_LT(r.maxValue - r.minValue, 255);
        EXPECT_FALSE(r.fitStopped);
    }
    const SynthesisResult r = SynthesizeTable(OuterRows(Waveform::Sine, Waveform::Sine, 64));
    // For two sines, row 3 at phase 64, the fit ends at 2.106757 with offset -14 and peaks 248 and
    // 38, a span of 210.
    EXPECT_DOUBLE_EQ(r.amplification, 2.106757);
    EXPECT_EQ(r.offset, -14);
    EXPECT_EQ(r.maxValue, 248);
    EXPECT_EQ(r.minValue, 38);
}

TEST(SynthesizeTable, AnInvertedTableIsTheMirrorOfTheUprightOne) {
    const WaveSettings cases[] = {OuterRows(Waveform::Sine, Waveform::Sine, 64),
                                  OuterRows(Waveform::Sawtooth, Waveform::Triangle, 77),
                                  FirstRowOnly(Waveform::Triangle, 30)};
    for (WaveSettings s : cases) {
        const SynthesisResult upright = SynthesizeTable(s);
        s.invert = true;
        const SynthesisResult inverted = SynthesizeTable(s);
        // Inversion maps each sample x to 255 - x and swaps the peaks, while amplification and
        // offset stay the same.
        for (int i = 0; i < kSoundTableSize; ++i)
            ASSERT_EQ(inverted.samples[i], 255 - upright.samples[i]) << i;
        EXPECT_EQ(inverted.maxValue, 255 - upright.minValue);
        EXPECT_EQ(inverted.minValue, 255 - upright.maxValue);
        EXPECT_EQ(inverted.amplification, upright.amplification);
        EXPECT_EQ(inverted.offset, upright.offset);
    }
}

// Every combination of a grid of rows and amplifications ends, deterministically, in a
// table whose peaks are the ones it reports, without the safety net cutting it short.
// (Inverted tables are mirrors, so they end alike.)
TEST(SynthesizeTable, EveryInputOfAGridEnds) {
    const int amplitudes[] = {0, 3, 100};
    const int phases[] = {0, 77};
    const double amplifications[] = {0.0, 1.0, 5.0};
    // 16 waveform pairs × 81 amplitude sets × 2 phases × 3 amplifications make 7776 inputs.
    for (int w = 0; w < 4 * 4; ++w)
        for (int amps = 0; amps < 3 * 3 * 3 * 3; ++amps)
            for (int p : phases)
                for (double a : amplifications) {
                    WaveSettings s;
                    // amps is read as four base-3 digits, row k taking digit k: amps 5 gives
                    // amplitudes 100, 3, 0, 0.
                    for (int k = 0, rest = amps; k < kHarmonicRows; ++k, rest /= 3) {
                        // Waveforms by pairs of rows, amplitudes row by row.
                        s.rows[k].waveform = static_cast<Waveform>(k < 2 ? w % 4 : w / 4);
                        s.rows[k].amplitude = amplitudes[rest % 3];
                        // Row k gets phase p·(k + 1) mod 256, so p = 77 gives 77, 154, 231 and 52.
                        s.rows[k].phase = (p * (k + 1)) % 256;
                    }
                    s.amplification = a;
                    const SynthesisResult r = SynthesizeTable(s);
                    // amps 0 silences every row and is skipped.
                    if (r.allAmplitudesZero) continue;
                    ASSERT_FALSE(r.fitStopped);
                    ASSERT_TRUE(r.passes.back().fitted);
                    // The reported peaks must be the real extremes of the samples.
                    const auto [lo, hi] = std::minmax_element(r.samples.begin(), r.samples.end());
                    ASSERT_EQ(*lo, r.minValue);
                    ASSERT_EQ(*hi, r.maxValue);
                    // A second run on the same settings must give the same table.
                    ASSERT_EQ(SynthesizeTable(s).samples, r.samples);
                }
}

}  // namespace
}  // namespace lumetra

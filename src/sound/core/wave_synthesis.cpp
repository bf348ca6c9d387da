// SPDX-License-Identifier: GPL-3.0-or-later
#include "wave_synthesis.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "common/core/number_text.h"

namespace lumetra {
namespace {

// The constants as the generator has always used them, so tables come out the same.
constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185307;
constexpr double kAngleStep = 0.024543692609375;
constexpr float kSinglePi = 3.1415927f;
constexpr std::array<double, kHarmonicRows> kRatio{1.0, 1.25, 1.5, 2.0};
// 4 × the ratio: the phase is in units of the row's own cycle.
constexpr std::array<double, kHarmonicRows> kRatioQuarters{4, 5, 6, 8};

constexpr double kFitDrop = 0.025;     // amplification step down on overflow, and up near fit
constexpr double kFitNear = 0.1;
constexpr double kFitCap = 4.0;
constexpr int kFullRange = 255;
constexpr int kCentreRestart = 3;
// Within these bounds a silent table (amplification 0) always fits, inverted or not.
constexpr int kOffsetBound = 127;

// The value a text box holds after the program writes `value` with `digits` significant
// digits, read back. to_chars, unlike printf, ignores the C locale that Qt sets.
double BoxValue(double value, int digits, bool single) {
    char text[40];
    const auto written =
        single ? std::to_chars(text, text + sizeof text, static_cast<float>(value),
                               std::chars_format::general, digits)
               : std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
    double back = value;
    std::from_chars(text, written.ptr, back);
    return back;
}

// A text box holding a double shows up to 15 significant digits.
double DoubleBoxValue(double value) { return BoxValue(value, 15, false); }

double ClampedAmplification(double typed) {
    if (!(typed >= 0)) return 0;  // negative or not a number
    return std::min(typed, kMaxAmplification);
}

double RowValue(Waveform waveform, float x, double amplitude) {
    switch (waveform) {
        case Waveform::Triangle: {
            const double t = 2 * x / kPi;
            if (x <= kPi / 2) return t * amplitude;
            if (x <= 3 * kPi / 2) return (2 - t) * amplitude;
            return (t - 4) * amplitude;
        }
        case Waveform::Square:
            return x < kSinglePi ? amplitude : -amplitude;
        case Waveform::Sawtooth:
            return amplitude * (1 - x / kPi);
        case Waveform::Sine:
            break;
    }
    return amplitude * std::sin(x);
}

// The angle of row k at sample i, held in single precision as the generator holds it.
float RowAngle(int k, int i, int phase, int rootCycles) {
    double x = (i + 4.0 * phase / (kRatioQuarters[k] * rootCycles)) * kRatio[k] * kAngleStep *
               rootCycles;
    x -= kTwoPi * std::floor(x / kTwoPi);
    return static_cast<float>(x);
}

struct Pass {
    SoundSamples samples{};
    int maxValue = 0;
    int minValue = 255;
};

// One pass over the samples, upright; nullopt when a sample leaves 0 ... 255.
std::optional<Pass> ComputePass(const WaveSettings& settings, int rootCycles, double a,
                                int offset) {
    Pass pass;
    for (int i = 0; i < kSoundTableSize; ++i) {
        double sum = 0;
        for (int k = 0; k < kHarmonicRows; ++k) {
            const HarmonicRow& row = settings.rows[k];
            sum += RowValue(row.waveform, RowAngle(k, i, row.phase, rootCycles),
                            row.amplitude / 100.0);
        }
        // The sum is divided by the number of rows whether they sound or not.
        const double v = std::floor(128 - 128 * a * sum / kHarmonicRows) + offset;
        if (!(v >= 0 && v <= 255)) return std::nullopt;
        const int value = static_cast<int>(v);
        pass.samples[i] = static_cast<std::uint8_t>(value);
        pass.maxValue = std::max(pass.maxValue, value);
        pass.minValue = std::min(pass.minValue, value);
    }
    return pass;
}

}  // namespace

int RootCycles(const std::array<HarmonicRow, kHarmonicRows>& rows) {
    if (rows[1].amplitude != 0) return 4;
    if (rows[2].amplitude != 0) return 2;
    if (rows[0].amplitude == 0 && rows[3].amplitude == 0) return 0;
    return 1;
}

double SingleBoxValue(double value) { return BoxValue(value, 7, true); }

SynthesisResult SynthesizeTable(const WaveSettings& settings) {
    SynthesisResult result;
    result.rootCycles = RootCycles(settings.rows);
    result.amplification = settings.amplification;
    if (result.rootCycles == 0) {
        result.allAmplitudesZero = true;
        return result;
    }
    // The fit runs on the upright table and an inverted one is its mirror: centring the
    // mirrored values would push the offset the wrong way on every pass.
    const auto keep = [&](const Pass& pass, double a, int offset) {
        result.samples = pass.samples;
        result.maxValue = pass.maxValue;
        result.minValue = pass.minValue;
        if (settings.invert) {
            for (std::uint8_t& v : result.samples) v = static_cast<std::uint8_t>(255 - v);
            result.maxValue = 255 - pass.minValue;
            result.minValue = 255 - pass.maxValue;
        }
        result.amplification = a;
        result.offset = offset;
    };
    double a = ClampedAmplification(settings.amplification);
    int offset = 0;
    bool autoFit = true;
    bool raised = false;
    bool fitted = false;
    while (result.passes.size() < static_cast<std::size_t>(kMaxSynthesisPasses)) {
        const std::optional<Pass> pass = ComputePass(settings, result.rootCycles, a, offset);
        result.passes.push_back({a, offset, pass.has_value(), pass ? pass->maxValue : 0,
                                 pass ? pass->minValue : 0});
        if (!pass) {
            // Once the fit has raised the amplification into an overflow, stepping down to
            // the first table that fits ends it: raising again only overflows again, and
            // the fit would go round for ever.
            autoFit = autoFit && !raised;
            a = std::max(0.0, SingleBoxValue(a - kFitDrop));
            continue;
        }
        const int previousOffset = offset;
        const double centre = RoundHalfEven(128 - (pass->maxValue + pass->minValue) / 2.0);
        offset = std::clamp(static_cast<int>(RoundHalfEven((centre + previousOffset) / 2)),
                            -kOffsetBound, kOffsetBound);
        keep(*pass, a, offset);
        fitted = true;

        if (std::abs(offset - previousOffset) >= kCentreRestart) continue;
        if (pass->maxValue - pass->minValue >= kFullRange || !autoFit) return result;

        // A table flat at 0 has no peak to scale by: go straight to the cap.
        const double g = pass->maxValue > 0 ? a * 255 / pass->maxValue : kFitCap;
        a = std::abs(g - a) < kFitNear ? a + kFitDrop : g * 10 / 5;
        if (a >= kFitCap) {
            a = kFitCap;
            autoFit = false;
        }
        a = DoubleBoxValue(a);
        raised = true;
    }
    // Not reached: overflow passes only lower the amplification, raising it stops at the
    // first overflow or at the cap, and at 0 every table fits. Should it happen after all,
    // the last table that fitted stands.
    if (!fitted) throw std::logic_error("wave synthesis stopped before any table fitted");
    result.fitStopped = true;
    return result;
}

}  // namespace lumetra

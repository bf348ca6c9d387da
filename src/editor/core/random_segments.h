// SPDX-License-Identifier: GPL-3.0-or-later
// Random segments: fills the regular segments of a range with random start and finish
// values between the limits of the random preferences.
#pragma once

#include <cstdint>
#include <vector>

#include "random_prefs.h"
#include "range_edits_range.h"
#include "session/core/segment_record.h"

namespace lumetra {

// Uniform numbers in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

// The program's generator. Create one at start-up and keep it for the whole run: it starts
// from a fixed seed and is never reseeded, so every run of the program produces the same
// random sessions in the same order. SplitMix64 is a handful of integer operations per
// number (a whole session of draws costs microseconds) and passes the common statistical
// test batteries; it and the conversion to [0, 1) are fully specified, so the sequence is
// the same with every compiler and library.
class SeededRandom final : public RandomSource {
public:
    static constexpr std::uint64_t kSeed = 5489;

    double next() override;

private:
    std::uint64_t state_ = kSeed;
};

// Randomises the regular records of `range` (1-based, inclusive; the part outside the
// session is ignored) and re-codes them as records of the whole session; special records
// keep every byte. For each record, two numbers are drawn per enabled pair in pair order,
// then one for the time when it is enabled. Times are written with `decimalSep`.
// Returns the numbers of the records whose bytes changed, in increasing order.
std::vector<int> RandomizeRange(std::vector<SegmentRecord>& records, RecordRange range,
                                const RandomPrefs& prefs, RandomSource& random, char decimalSep);

}  // namespace lumetra

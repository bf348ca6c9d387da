// SPDX-License-Identifier: GPL-3.0-or-later
// Thresholds the check cannot measure with are refused, naming the setting; the usable ones,
// the defaults among them, pass.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "check/core/check_thresholds.h"
#include "check/core/session_check.h"
#include "session/core/segment_coding.h"

namespace lumetra {
namespace {

// problem holds the whole expected message, with '.' as the decimal point because every call in
// the loop passes '.'.
struct Case {
    const char* name;
    std::function<void(CheckThresholds&)> change;
    const char* problem;  // nullptr: usable
};

// The limits are strict. A 0.5 Hz band and a zero time difference are usable, but equal ends (18
// and 18 Hz, or dark 10 against the default bright 10) are refused, because each must be strictly
// below the other.
const Case kCases[] = {
    {"the defaults", [](CheckThresholds&) {}, nullptr},
    {"a narrow band", [](CheckThresholds& t) { t.flickerLowHz = 20, t.flickerHighHz = 20.5; },
     nullptr},
    {"zero time difference", [](CheckThresholds& t) { t.timeCutSeconds = 0; }, nullptr},
    {"a reversed flicker band",
     [](CheckThresholds& t) { t.flickerLowHz = 30, t.flickerHighHz = 20; },
     "the flicker band from (30.0 Hz) must be below the flicker band to (20.0 Hz)"},
    {"an empty flicker band", [](CheckThresholds& t) { t.flickerLowHz = t.flickerHighHz = 18; },
     "the flicker band from (18.0 Hz) must be below the flicker band to (18.0 Hz)"},
    {"dark as bright as bright", [](CheckThresholds& t) { t.darkBrightness = 10; },
     "the dark brightness (10) must be below the bright brightness (10)"},
    {"a negative time difference", [](CheckThresholds& t) { t.timeCutSeconds = -1; },
     "the time difference must be a number from 0 to 3600.0 s, not -1.0 s"},
    {"a NaN frequency jump",
     [](CheckThresholds& t) { t.abruptFrequencyHz = std::numeric_limits<double>::quiet_NaN(); },
     "the frequency jump must be a number from 0 to 51.1 Hz, not not a number"},
    {"an infinite flicker duration",
     [](CheckThresholds& t) { t.flickerSeconds = std::numeric_limits<double>::infinity(); },
     "the flicker duration must be a number from 0 to 36000.0 s, not infinite"},
    {"a band above the device's frequencies", [](CheckThresholds& t) { t.flickerHighHz = 60; },
     "the flicker band to must be a number from 0 to 51.1 Hz, not 60.0 Hz"},
    {"a brightness beyond 15", [](CheckThresholds& t) { t.brightBrightness = 16; },
     "the bright brightness must be a whole number from 0 to 15, not 16"},
};

TEST(CheckThresholds, ImpossibleOnesAreRefusedNamingTheSetting) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CheckThresholds t;
        c.change(t);
        // The second argument is the decimal separator the message prints numbers with.
        const std::optional<std::string> problem = ThresholdsProblem(t, '.');
        if (c.problem)
            EXPECT_EQ(problem.value_or("(usable)"), c.problem);
        else
            EXPECT_EQ(problem, std::nullopt);
    }
}

TEST(CheckThresholds, OneValueIsCheckedAgainstItsSettingBeforeItIsStored) {
    const std::size_t dark = *ThresholdIndex("darkBrightness");
    // The separator passed is the one the message uses: 2.5 is printed as "2,5".
    EXPECT_EQ(ThresholdProblem(dark, 2.5, ','),
              "the dark brightness must be a whole number from 0 to 15, not 2,5");
    EXPECT_EQ(ThresholdProblem(dark, 3, '.'), std::nullopt);
    // Only a setting's full name gives an index. A shortened name such as "flickerLow" gives none.
    EXPECT_EQ(ThresholdIndex("flickerLow"), std::nullopt);
    CheckThresholds t;
    // Every index gets a different value (1, 2, 3 and so on). Reading them all back shows that no
    // two indices share a field.
    for (std::size_t i = 0; i < kThresholdCount; ++i) SetThresholdValue(t, i, i + 1.0);
    for (std::size_t i = 0; i < kThresholdCount; ++i) EXPECT_EQ(ThresholdValue(t, i), i + 1.0);
}

TEST(CheckThresholds, TheFlickerWarningNeedsABandThatIsNotReversed) {
    // Bright flicker at 20 Hz for 30 s: in the default band, and in no reversed one.
    std::vector<SegmentRecord> records(1, DefaultSegment('.'));
    SegmentRecord& r = records[0];
    // Both channels are held at 20 Hz for 30 seconds, inside the default flicker band.
    r.Ch1FreqStart = r.Ch1FreqFinish = r.Ch2FreqStart = r.Ch2FreqFinish = 20;
    r.setSegTime("0:30.0");
    // The record is re-coded so that its device bytes match the fields. Otherwise the check would
    // also report stale bytes.
    RecodeSession(records);
    const auto flickers = [&](const CheckThresholds& t) {
        for (const Finding& f : CheckSession(records, t, '.'))
            if (f.code == FindingCode::FlickerBand) return true;
        return false;
    };
    // A default-constructed CheckThresholds holds the default thresholds.
    EXPECT_TRUE(flickers(CheckThresholds{}));
    CheckThresholds reversed;
    reversed.flickerLowHz = 30;
    reversed.flickerHighHz = 15;
    EXPECT_FALSE(flickers(reversed));  // why such a band must never be in force
    EXPECT_TRUE(ThresholdsProblem(reversed, '.').has_value());
}

}  // namespace
}  // namespace lumetra

// The limits the session check measures against, with their defaults in one place. The
// window lets the user change them; every report says which were in force.
#pragma once

#include <string>

namespace lumetra {

struct CheckThresholds {
    double timeCutSeconds = 1.0;     // a typed time that plays this much shorter or longer
    double abruptFrequencyHz = 5.0;  // a frequency jump between one segment and the next
    int darkBrightness = 2;          // at or below: dark
    int brightBrightness = 10;       // at or above: bright (also for the flicker band)
    double flickerLowHz = 15.0;      // the band in which flicker most often provokes
    double flickerHighHz = 25.0;     // seizures in photosensitive people
    double flickerSeconds = 5.0;     // bright flicker in the band for longer than this

    bool operator==(const CheckThresholds&) const = default;
};

// One line: "time-cut > 1.0 s, abrupt-freq > 5.0 Hz, ...".
std::string ThresholdsText(const CheckThresholds& thresholds, char decimalSep);

}  // namespace lumetra

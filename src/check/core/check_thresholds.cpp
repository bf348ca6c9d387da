#include "check_thresholds.h"

#include "check_parts.h"

namespace lumetra {

std::string ThresholdsText(const CheckThresholds& t, char sep) {
    return "time-cut > " + OneDecimal(t.timeCutSeconds, sep) + " s, abrupt-freq > " +
           OneDecimal(t.abruptFrequencyHz, sep) +
           " Hz, abrupt-brite from <= " + std::to_string(t.darkBrightness) +
           " to >= " + std::to_string(t.brightBrightness) + ", flicker-band " +
           OneDecimal(t.flickerLowHz, sep) + " to " + OneDecimal(t.flickerHighHz, sep) +
           " Hz at >= " + std::to_string(t.brightBrightness) + " for > " +
           OneDecimal(t.flickerSeconds, sep) + " s";
}

}  // namespace lumetra

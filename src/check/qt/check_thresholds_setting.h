// The check's thresholds as the user set them, kept in a file of their own in the home
// folder; missing or unreadable values keep their defaults.
#pragma once

#include "check/core/check_thresholds.h"
#include "common/qt/home_folder.h"

namespace lumetra {

inline constexpr const char* kCheckThresholdsFileName = "CheckThresholds.ini";

CheckThresholds LoadCheckThresholds(const HomeFolder& home);
// Failures are not reported: the defaults then come back next time.
void StoreCheckThresholds(const HomeFolder& home, const CheckThresholds& thresholds);

}  // namespace lumetra

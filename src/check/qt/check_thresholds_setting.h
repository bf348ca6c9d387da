// SPDX-License-Identifier: GPL-3.0-or-later
// The check's thresholds as the user set them, kept in a file of their own in the home
// folder; missing values keep their defaults.
#pragma once

#include <string>

#include "check/core/check_thresholds.h"
#include "common/qt/home_folder.h"

namespace lumetra {

inline constexpr const char* kCheckThresholdsFileName = "CheckThresholds.ini";

// A value that cannot be used keeps its default, and a pair in the wrong order brings back
// all the defaults; `problem` then says which setting was refused (else it is emptied).
CheckThresholds LoadCheckThresholds(const HomeFolder& home, std::string* problem = nullptr);
// Failures are not reported: the defaults then come back next time.
void StoreCheckThresholds(const HomeFolder& home, const CheckThresholds& thresholds);

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's number format, as the core needs it.
#pragma once

#include <optional>
#include <string_view>

#include "common/core/log_file.h"

namespace lumetra {

// Converts a text to single precision with the current default QLocale.
std::optional<float> LocaleToSingle(std::string_view text);

// The decimal-separator test of start-up, with what the log reports about it.
SeparatorReport TestDecimalSeparator();

}  // namespace lumetra

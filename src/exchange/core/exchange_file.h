// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and naming the files of the open formats.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "session/core/segment_record.h"

namespace lumetra {

enum class ExchangeFormat { Csv, Json };

// A file larger than this is refused before it is read: a session of 1600 segments takes
// well under a megabyte in either format.
inline constexpr std::uintmax_t kLargestExchangeFile = std::uintmax_t{8} << 20;

// By the name's extension, ".csv" or ".json" in any case.
std::optional<ExchangeFormat> FormatOfName(const std::filesystem::path& path);

// The whole file; throws FileError for a file that is missing, not a regular file (a FIFO
// would block) or larger than kLargestExchangeFile.
std::string ReadExchangeFile(const std::filesystem::path& path);

// The session as text in the format.
std::string ExportText(const std::vector<SegmentRecord>& records, ExchangeFormat format);

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// Sessions of the previous format (.lmo): 35-byte records with one light frequency for
// both channels, converted into current session files (.Lm2) beside them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/table_reports.h"
#include "segment_record.h"

namespace lumetra {

inline constexpr int kOldRecordSize = 35;
inline constexpr const char* kNewSessionExtension = ".Lm2";

// At least one record, a whole number of them and no more than 16-bit numbers can name.
bool IsValidOldSessionLength(std::uintmax_t bytes);

// The records of an old session, re-coded as records 1 to N of a new one: both channels
// take the old frequency, option byte B keeps bits 0 to 3 and every segment is regular.
// Throws FileError with kCorruptFileText for a bad length.
std::vector<SegmentRecord> ConvertOldSession(std::string_view bytes);

// The new session's path for an old one: the path without its last four characters
// (its extension) and ".Lm2".
std::filesystem::path ConvertedSessionPath(const std::filesystem::path& oldSession);

// Reads the old file and writes the new one atomically. Throws FileError.
void ConvertOldSessionFile(const std::filesystem::path& oldSession, const std::filesystem::path& newSession);

// The messages of a batch.
MessageBoxText SkippedOldSessionMessage();                       // "File read ERROR!"
MessageBoxText OverwriteConvertedQuestion(std::string_view base);  // "File already exists !"

}  // namespace lumetra

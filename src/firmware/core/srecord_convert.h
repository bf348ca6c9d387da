// SPDX-License-Identifier: GPL-3.0-or-later
// Motorola S-records (.sx, .s19) to the device image: 64-byte records grouped by memory
// section, ended by a record of section 8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "srecord_image.h"

namespace lumetra {

inline constexpr const char* kConversionErrorTitle = "Error reading SX file";
inline constexpr const char* kConversionAborted = "Unexpected input! Conversion Aborted!";
inline constexpr const char* kAlignmentNoticeTitle = "File conversion notice";

// A data line off the boundary is asked about: discard it and go on, or abort.
enum class AlignmentAnswer { Discard, Abort };

struct MisalignedLine {
    std::uint16_t address;
    int boundary;  // 16 or 32
};
using AlignmentQuestion = std::function<AlignmentAnswer(const MisalignedLine&)>;

// "Address <8010> does not lie on a <MOD32>" CR LF " boundary and will be discarded."
std::string AlignmentNoticeText(const MisalignedLine& line);

struct SRecordConversion {
    std::vector<ImageRecord> records;  // the last one is the section-8 record
    // Empty on success. Otherwise the reason ("Premature EOF encountered!"), or empty text
    // with `aborted` set when the alignment question was answered Abort.
    std::string error;
    bool aborted = false;
    std::size_t line = 0;  // 1-based line where the conversion stopped with an error

    bool ok() const { return error.empty() && !aborted; }
};

// The data lines are expected on 16-byte boundaries for the extension "S19" (any case) and
// 32-byte boundaries otherwise. Never throws for bad input; every fault is an error text.
SRecordConversion ConvertSRecords(std::string_view text, std::string_view extension,
                                  const AlignmentQuestion& ask);

// The text of the error box: the reason, then "Unexpected input! Conversion Aborted!".
std::string ConversionErrorMessage(const SRecordConversion& failed);

}  // namespace lumetra

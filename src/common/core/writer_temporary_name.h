// The form of the names the atomic writer gives its temporary files: ".lm-", ten letters or
// digits, ".tmp". Short, so that a target name of the longest legal length still has a
// temporary beside it; fixed, so that one a killed writer left can be known again.
#pragma once

#include <cstddef>
#include <string_view>

namespace lumetra {

inline constexpr std::string_view kWriterTemporaryStart = ".lm-";
inline constexpr std::string_view kWriterTemporaryEnd = ".tmp";
inline constexpr std::string_view kWriterTemporaryLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
inline constexpr std::size_t kWriterTemporaryLength = 10;  // letters between start and end

}  // namespace lumetra

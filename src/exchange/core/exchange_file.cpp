// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange_file.h"

#include "common/core/file_error.h"
#include "session_csv.h"
#include "json_text.h"

namespace lumetra {

// extension() includes the dot. Only ASCII letters are lowered, so ".CSV" and ".Json" match; a
// name with no extension or another one gives nullopt.
std::optional<ExchangeFormat> FormatOfName(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (extension == ".csv") return ExchangeFormat::Csv;
    if (extension == ".json") return ExchangeFormat::Json;
    return std::nullopt;
}

std::string ReadExchangeFile(const std::filesystem::path& path) {
    try {
        return ReadWholeFile(path, kLargestExchangeFile);
    } catch (const FileError& e) {
        // The reader stops at the limit, so even a huge file is refused at once.
        if (std::string(e.what()) != "File too large") throw;
        // With kLargestExchangeFile at 8 << 20, shifting right by 20 gives 8 MB.
        throw FileError("File too large: a session text holds at most " +
                        std::to_string(kLargestExchangeFile >> 20) + " MB");
    }
}

std::string ExportText(const std::vector<SegmentRecord>& records, ExchangeFormat format) {
    // Any format other than Json is written as CSV.
    return format == ExchangeFormat::Json ? SessionJsonText(records) : SessionCsv(records);
}

}  // namespace lumetra

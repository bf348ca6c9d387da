// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_json_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "common/core/printable_text.h"
#include "exchange/core/exchange_error.h"
#include "exchange/core/exchange_values.h"
#include "exchange/core/json_scan.h"
#include "exchange/core/session_cells.h"
#include "exchange/core/session_csv.h"

namespace lumetra {
namespace {

// "line L, column C" of a byte offset.
std::string PlaceOf(std::string_view text, std::size_t offset) {
    // Offsets past the end are clamped, so a place at end of text points just after the last byte.
    offset = std::min(offset, text.size());
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// Qt's parser has its own depth limit, far above what a session needs; hostile nesting is
// refused here first, with its place.
void CheckDepth(std::string_view text) {
    // Brackets inside strings are not counted; a backslash skips the byte after it, so an escaped
    // quote does not end the string. A valid session nests three deep: root object, "Segments"
    // array, segment objects.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The error points at the opening bracket that goes one level past kDeepestJson.
            if (++depth > kDeepestJson)
                throw ExchangeError(PlaceOf(text, i),
                                    "nesting at most " + std::to_string(kDeepestJson) + " deep");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

// Only the JSON type is checked here; Whole and Number both take any JSON number, and range or
// whole-ness is left to SessionOfCells. Numbers become text as CSV cells hold them.
std::string CellText(const QJsonValue& value, CellType type, const std::string& where) {
    switch (type) {
        case CellType::Whole:
        case CellType::Number:
            if (value.isDouble()) return RoundTripText(value.toDouble());
            throw ExchangeError(where, "a number");
        case CellType::Boolean:
            if (value.isBool()) return value.toBool() ? "true" : "false";
            throw ExchangeError(where, "true or false");
        case CellType::Text:
            if (value.isString()) return value.toString().toStdString();
            throw ExchangeError(where, "a text in quotes");
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

// `negativeZeros`: the keys written as -0, which the parser gives as 0; their cells say -0,
// as CSV cells do, so that a message quotes what the file says.
InputSegment SegmentOf(const QJsonValue& value, int n,
                       const std::vector<std::pair<int, std::string>>& negativeZeros) {
    // n counts from 1, the same numbering ScanSessionJson uses for negativeZeros.
    const std::string place = "segment " + std::to_string(n);
    if (!value.isObject()) throw ExchangeError(place, "an object with the segment's values");
    const QJsonObject object = value.toObject();
    const std::vector<ExchangeColumn>& columns = ExchangeColumns();
    InputSegment segment{place, "key", SegmentCells(columns.size())};
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string key = it.key().toStdString();
        const std::string where = place + ", key " + QuotedText(key);
        const std::optional<std::size_t> index = ColumnIndex(key);
        // An unknown key is refused rather than ignored.
        if (!index) throw ExchangeError(where, "a known key; this one is not");
        segment.cells[*index] = CellText(it.value(), columns[*index].type, where);
        // The parser turns -0 into 0, so a cell of "0" is checked against the scan: for
        // "PitchStart": -0 in segment 3, the scan holds {3, "PitchStart"} and the cell becomes
        // "-0".
        if (*segment.cells[*index] == "0" && std::find(negativeZeros.begin(), negativeZeros.end(),
                                                       std::pair{n, key}) != negativeZeros.end())
            segment.cells[*index] = "-0";
    }
    return segment;
}

}  // namespace

std::vector<SegmentRecord> ReadSessionJson(std::string_view text, char decimalSep) {
    // The size limit is checked before any scanning or parsing; the shift by 20 turns the byte
    // count into megabytes.
    if (text.size() > kLargestExchangeFile)
        throw ExchangeError(
            "", "at most " + std::to_string(kLargestExchangeFile >> 20) + " MB of text");
    // Depth is checked before Qt's parser sees the text, so deep nesting is refused with this
    // program's limit and place.
    CheckDepth(text);
    QJsonParseError error;
    // fromRawData wraps the bytes without copying; the parse is complete before this call returns,
    // while `text` is still alive.
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())), &error);
    if (error.error != QJsonParseError::NoError)
        throw ExchangeError(PlaceOf(text, static_cast<std::size_t>(std::max(0, error.offset))),
                            error.errorString().toStdString());
    // The scan runs only after a successful parse, as ScanSessionJson expects text that parses as
    // JSON.
    const SessionJsonScan scan = ScanSessionJson(text);
    // Repeated keys are refused before any value is read, since the parsed document holds only the
    // last of them.
    if (const std::optional<RepeatedKey>& repeated = scan.repeated)
        throw ExchangeError(PlaceOf(text, repeated->offset),
                            "each key once in an object; " + QuotedText(repeated->key) + " again");
    if (!document.isObject())
        throw ExchangeError("line 1", "an object with \"Format\", \"Version\" and \"Segments\"");
    const QJsonObject root = document.object();
    // A missing or non-string "Format" reads as an empty string and is refused here too.
    if (root.value("Format").toString().toStdString() != kExchangeFormatName)
        throw ExchangeError("key \"Format\"",
                            QuotedText(kExchangeFormatName) + " (a Lumetra session in JSON)");
    const QJsonValue version = root.value("Version");
    // "Version" must be a JSON number equal to the current version; the string "1" is refused.
    if (!version.isDouble() || version.toDouble() != kExchangeFormatVersion)
        throw ExchangeError("key \"Version\"", "format version " +
                                                   std::to_string(kExchangeFormatVersion) +
                                                   ", the one this program reads");
    // Any root key other than the three is refused.
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "Format" && it.key() != "Version" && it.key() != "Segments")
            throw ExchangeError("key " + QuotedText(it.key().toStdString()),
                                "only \"Format\", \"Version\" and \"Segments\"");
    if (!root.value("Segments").isArray())
        throw ExchangeError("key \"Segments\"", "an array of segments");
    const QJsonArray array = root.value("Segments").toArray();
    // The segment count is checked before any segment is converted.
    if (array.size() > kMaxSegments)
        throw ExchangeError("key \"Segments\"",
                            "at most " + std::to_string(kMaxSegments) + " segments");
    std::vector<InputSegment> segments;
    for (qsizetype i = 0; i < array.size(); ++i)
        segments.push_back(SegmentOf(array.at(i), static_cast<int>(i) + 1, scan.negativeZeros));
    return SessionOfCells(segments, decimalSep);
}

std::vector<SegmentRecord> ImportText(std::string_view text, ExchangeFormat format,
                                      char decimalSep) {
    // Any format other than Json is read as CSV.
    return format == ExchangeFormat::Json ? ReadSessionJson(text, decimalSep)
                                          : ReadSessionCsv(text, decimalSep);
}

}  // namespace lumetra

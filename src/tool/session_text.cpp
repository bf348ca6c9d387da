// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_text.h"

#include <string>

#include "common/core/number_text.h"
#include "exchange/core/json_text.h"
#include "exchange/core/record_fields.h"

namespace lumetra {
namespace {

// Floats take the caller's decimal separator here, unlike the JSON output, which always uses '.'.
std::string FieldText(const FieldValue& value, char decimalSep) {
    if (const long* whole = std::get_if<long>(&value)) return std::to_string(*whole);
    if (const float* number = std::get_if<float>(&value)) return FormatSingle(*number, decimalSep);
    return JsonString(std::get<std::string>(value));  // quoted, odd bytes escaped
}

// A heading, the editor fields on two lines, then the device bytes.
void WriteRecordText(int n, const SegmentRecord& r, char decimalSep, std::ostream& out) {
    out << "Record " << n << " (" << KindName(r.kind()) << ")\n ";
    const std::vector<NamedField> fields = EditorFields(r);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The second line begins at half the fields, rounded down. With 7 fields, 0 to 2 go on the
        // first line and 3 to 6 on the second. With no fields, both lines stay empty.
        if (i == fields.size() / 2) out << "\n ";
        out << " " << fields[i].name << "=" << FieldText(fields[i].value, decimalSep);
    }
    out << "\n  DeviceCode";
    // int{} prints each byte as a decimal number, not as a character.
    for (std::uint8_t byte : r.deviceCode()) out << " " << int{byte};
    out << "\n";
}

}  // namespace

void WriteSessionText(const std::vector<SegmentRecord>& records, char decimalSep, std::ostream& out) {
    // The record number given is the index plus one, so the first record is Record 1.
    for (std::size_t i = 0; i < records.size(); ++i)
        WriteRecordText(static_cast<int>(i + 1), records[i], decimalSep, out);
}

}  // namespace lumetra

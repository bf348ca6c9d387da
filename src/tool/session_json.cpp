#include "session_json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "record_fields.h"

namespace lumetra {
namespace {

std::string JsonValue(const FieldValue& value) {
    if (const long* whole = std::get_if<long>(&value)) return std::to_string(*whole);
    if (const float* number = std::get_if<float>(&value)) return JsonNumber(*number);
    return JsonString(std::get<std::string>(value));
}

void WriteRecordJson(const SegmentRecord& r, std::ostream& out) {
    out << "{";
    for (const NamedField& field : EditorFields(r))
        out << JsonString(field.name) << ": " << JsonValue(field.value) << ", ";
    const DeviceCode code = r.deviceCode();
    for (std::size_t i = 0; i < code.size(); ++i)
        out << JsonString(kDeviceCodeFieldNames[i]) << ": " << int{code[i]} << ", ";
    out << "\"DeviceCode\": [";
    for (std::size_t i = 0; i < code.size(); ++i) out << (i ? ", " : "") << int{code[i]};
    out << "], \"Kind\": " << JsonString(KindName(r.kind())) << "}";
}

}  // namespace

std::string JsonString(std::string_view bytes) {
    std::string out = "\"";
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string JsonNumber(float value) {
    if (!std::isfinite(value)) return "null";
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

void WriteSessionJson(const std::vector<SegmentRecord>& records, std::ostream& out) {
    out << "[";
    for (std::size_t i = 0; i < records.size(); ++i) {
        out << (i ? ",\n  " : "\n  ");
        WriteRecordJson(records[i], out);
    }
    out << "\n]\n";
}

}  // namespace lumetra

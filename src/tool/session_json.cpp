// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_json.h"

#include "exchange/core/json_text.h"
#include "exchange/core/record_fields.h"
#include "session/core/biofeedback_block.h"
#include "session/core/supplemental_block.h"

namespace lumetra {
namespace {

// A long or a float is written as a number. Any other value is read as a string, and std::get
// throws if the variant holds something else.
std::string JsonValue(const FieldValue& value) {
    if (const long* whole = std::get_if<long>(&value)) return std::to_string(*whole);
    if (const float* number = std::get_if<float>(&value)) return JsonNumber(*number);
    return JsonString(std::get<std::string>(value));
}

std::string JsonBool(bool value) { return value ? "true" : "false"; }

// A supplemental record's parameters as the editor shows them.
void WriteSupplementalJson(const SupplementalSettings& s, std::ostream& out) {
    // Every member, this block included, ends in ", ", because WriteRecordJson always writes Kind
    // last. That keeps the object valid without tracking which member comes last.
    out << "\"Supplemental\": {";
    for (int i = 0; i < kSupplementalParameterCount; ++i) {
        const auto p = static_cast<SupplementalParameter>(i);
        out << JsonString(SupplementalCaption(p)) << ": {\"Value\": ";
        // Ratio is written as a quoted string from RatioText with a fixed '.', not as a number, so
        // it ignores --decimal-sep.
        if (p == SupplementalParameter::Ratio)
            out << JsonString(RatioText(static_cast<int>(s.value(p)), '.'));
        else
            out << JsonNumber(static_cast<float>(s.value(p)));
        out << ", \"Active\": " << JsonBool(s.isActive(p)) << "}, ";
    }
    out << "\"MonoColourAllowed\": " << JsonBool(s.monoColourAllowed) << "}, ";
}

// A biofeedback pair's settings, on its first record.
void WriteBiofeedbackJson(const BiofeedbackSettings& s, std::ostream& out) {
    out << "\"Biofeedback\": {\"Functions\": [";
    for (int i = 0; i < kBiofeedbackFunctionCount; ++i) {
        const auto f = static_cast<BiofeedbackFunction>(i);
        // The leading comma goes before every entry but the first; the same pattern builds the
        // Sensitivities and AdditionalControls objects below.
        out << (i ? ", " : "") << "{\"Function\": " << JsonString(FunctionName(f))
            << ", \"Sensor\": " << JsonString(SensorName(s[f].sensor))
            << ", \"Start\": " << JsonNumber(static_cast<float>(s.startValue(f)))
            << ", \"Finish\": " << JsonNumber(static_cast<float>(s.finishValue(f))) << "}";
    }
    out << "], \"Sensitivities\": {";
    for (int i = 0; i < kSensitivityCount; ++i) {
        const auto r = static_cast<SensitivityRow>(i);
        out << (i ? ", " : "") << JsonString(SensitivityName(r)) << ": " << SensitivityValue(s.sensitivity(r));
    }
    out << "}, \"AdditionalControls\": {";
    for (int i = 0; i < kAdditionalControlCount; ++i) {
        const auto c = static_cast<AdditionalControl>(i);
        out << (i ? ", " : "") << JsonString(AdditionalControlCaption(c)) << ": " << JsonBool(s.control(c));
    }
    // soundTable counts from 0 and the name counts from 1, so 0 is written as "Table1".
    out << "}, \"SoundTable\": " << JsonString("Table" + std::to_string(s.soundTable + 1)) << "}, ";
}

// What a special record stands for, decoded, before its raw fields.
void WriteSpecialJson(const std::vector<SegmentRecord>& records, std::size_t i, std::ostream& out) {
    const SegmentRecord& r = records[i];
    if (r.kind() == SegmentKind::Supplemental) {
        // A record that does not decode gets no Supplemental block; its raw fields are still
        // written.
        if (auto s = LoadSupplemental(r)) WriteSupplementalJson(*s, out);
    } else if (r.kind() == SegmentKind::Biofeedback1 && i + 1 < records.size()) {
        if (auto s = LoadBiofeedback(r, records[i + 1])) WriteBiofeedbackJson(*s, out);
    }
}

void WriteRecordJson(const std::vector<SegmentRecord>& records, std::size_t index, std::ostream& out) {
    const SegmentRecord& r = records[index];
    out << "{";
    for (const NamedField& field : EditorFields(r))
        out << JsonString(field.name) << ": " << JsonValue(field.value) << ", ";
    const DeviceCode code = r.deviceCode();
    // Each device byte appears twice, under its own name from kDeviceCodeFieldNames and in the
    // DeviceCode array. int{} makes a byte print as a number rather than a character.
    for (std::size_t i = 0; i < code.size(); ++i)
        out << JsonString(kDeviceCodeFieldNames[i]) << ": " << int{code[i]} << ", ";
    out << "\"DeviceCode\": [";
    for (std::size_t i = 0; i < code.size(); ++i) out << (i ? ", " : "") << int{code[i]};
    out << "], ";
    WriteSpecialJson(records, index, out);
    out << "\"Kind\": " << JsonString(KindName(r.kind())) << "}";
}

}  // namespace

void WriteSessionJson(const std::vector<SegmentRecord>& records, std::ostream& out) {
    out << "[";
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Each record starts on its own line, indented two spaces, with the comma before it
        // instead of after the one above.
        out << (i ? ",\n  " : "\n  ");
        WriteRecordJson(records, i, out);
    }
    out << "\n]\n";
}

}  // namespace lumetra

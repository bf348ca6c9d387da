// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_value_check.h"

#include <algorithm>

#include "common/core/number_text.h"

namespace lumetra {
namespace {

std::string WholeNumberText(double value) { return std::to_string(static_cast<long long>(value)); }

}  // namespace

CheckedValue CheckNumberField(FieldType type, std::string_view text, char decimalSep) {
    const FieldLimits limits = LimitsOf(type);
    const std::string cleaned = CleanNumberText(text, decimalSep);
    CheckedValue out;
    if (cleaned.empty()) {
        out.value = limits.whenEmpty;
        out.corrected = true;
    } else {
        // Only digits and one separator are left, so a failed parse means too many digits.
        std::optional<double> typed = ParseNumber(cleaned, decimalSep);
        out.value = std::clamp(typed.value_or(limits.max), limits.min, limits.max);
        out.corrected = !typed || out.value != *typed;
    }
    if (type == FieldType::Frequency) {
        out.text = FormatSingle(static_cast<float>(out.value), decimalSep);
        return out;
    }
    // Brightness and pitch travel to the device as whole steps.
    double whole = RoundHalfEven(out.value);
    out.corrected = out.corrected || whole != out.value;
    out.value = whole;
    out.text = WholeNumberText(whole);
    return out;
}

std::optional<CheckedValue> CopyPartnerValue(int selectedField, std::string_view partnerText,
                                             char decimalSep) {
    if (PartnerField(selectedField) == 0) return std::nullopt;
    return CheckNumberField(FieldTypeOf(selectedField), partnerText, decimalSep);
}

}  // namespace lumetra

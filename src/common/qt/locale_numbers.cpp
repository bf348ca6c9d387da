// SPDX-License-Identifier: GPL-3.0-or-later
#include "locale_numbers.h"

#include <QLocale>
#include <QString>

#include "core_text.h"

namespace lumetra {

std::optional<float> LocaleToSingle(std::string_view text) {
    bool ok = false;
    // The bytes go through Latin-1, one character each. QLocale() is the default locale at call
    // time, so changing that default changes what later calls accept.
    float value = QLocale().toFloat(FromCore(text), &ok);
    if (!ok) return std::nullopt;
    return value;
}

SeparatorReport TestDecimalSeparator() {
    SeparatorReport report;
    // The detector is handed this same converter, so detection and later conversions read numbers
    // alike; the two fixed samples record how each separator fares.
    report.separators = DetectDecimalSeparator(LocaleToSingle);
    report.dotText = LocaleToSingle("3.54");
    report.commaText = LocaleToSingle("3,54");
    return report;
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "check_thresholds_setting.h"

#include <QSettings>

namespace lumetra {
namespace {

// The settings key is "check/" followed by the key that ThresholdSettings holds for that index.
QString Key(std::size_t index) {
    return QStringLiteral("check/") + QString::fromLatin1(ThresholdSettings()[index].key);
}

}  // namespace

// Starts from default thresholds and overwrites only the settings that are present and pass
// ThresholdProblem. A value that is not a number or is refused keeps its default, and only the
// first refusal is kept as the problem.
CheckThresholds LoadCheckThresholds(const HomeFolder& home, std::string* problem) {
    const QSettings file(home.file(kCheckThresholdsFileName), QSettings::IniFormat);
    const CheckThresholds defaults;
    CheckThresholds t;
    std::optional<std::string> found;
    for (std::size_t i = 0; i < kThresholdCount; ++i) {
        if (!file.contains(Key(i))) continue;
        bool ok = false;
        const double value = file.value(Key(i)).toDouble(&ok);
        std::optional<std::string> wrong =
            ok ? ThresholdProblem(i, value, '.')
               : "the " + std::string(ThresholdSettings()[i].label) + " is not a number";
        if (wrong) {
            if (!found) found = std::move(wrong);
            continue;
        }
        SetThresholdValue(t, i, value);
    }
    // A pair in the wrong order would silence its warning: the defaults are safer.
    if (std::optional<std::string> order = ThresholdsProblem(t, '.')) {
        if (!found) found = std::move(order);
        // Every value goes back to its default, including the ones that were accepted above.
        t = defaults;
    }
    // Empty when nothing was refused, so callers test for an empty string.
    if (problem) *problem = found.value_or("");
    return t;
}

void StoreCheckThresholds(const HomeFolder& home, const CheckThresholds& t) {
    QSettings file(home.file(kCheckThresholdsFileName), QSettings::IniFormat);
    // Every setting is written, not only the changed ones, and the keys are built the same way
    // Load reads them.
    for (std::size_t i = 0; i < kThresholdCount; ++i) file.setValue(Key(i), ThresholdValue(t, i));
    file.sync();
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline_setting.h"

#include <QSettings>

namespace lumetra {
namespace {

const QString kShownKey = QStringLiteral("timeline/shown");
const QString kPrintedKey = QStringLiteral("timeline/printed");

// Curves are counted from 1 in the file: curve 0 is stored as "timeline/hidden1".
QString HiddenKey(int curve) { return QStringLiteral("timeline/hidden%1").arg(curve + 1); }

}  // namespace

// A missing file or key reads as false, so a first start shows nothing hidden, the panel off and
// no printing.
TimelineSetting TimelineSetting::load(const HomeFolder& home) {
    const QSettings file(home.file(kTimelineSettingFileName), QSettings::IniFormat);
    TimelineSetting setting;
    setting.shown = file.value(kShownKey, false).toBool();
    setting.printed = file.value(kPrintedKey, false).toBool();
    for (int c = 0; c < kTimelineCurveCount; ++c)
        setting.hidden[static_cast<std::size_t>(c)] = file.value(HiddenKey(c), false).toBool();
    return setting;
}

void TimelineSetting::store(const HomeFolder& home) const {
    QSettings file(home.file(kTimelineSettingFileName), QSettings::IniFormat);
    file.setValue(kShownKey, shown);
    file.setValue(kPrintedKey, printed);
    for (int c = 0; c < kTimelineCurveCount; ++c) file.setValue(HiddenKey(c), hidden[static_cast<std::size_t>(c)]);
    // sync() writes the values now; its status is not read, so a failed write goes unnoticed.
    file.sync();
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulated_port_setting.h"

#include <QSettings>

namespace lumetra {
namespace {

// Both keys sit in the INI file's "simulated" group; a missing key reads back as false.
const QString kChosenKey = QStringLiteral("simulated/chosen");
const QString kViewShownKey = QStringLiteral("simulated/deviceViewShown");

}  // namespace

// A missing file or key gives false for that field, so the first run has the real port and the
// device view not yet shown.
SimulatedPortSetting SimulatedPortSetting::load(const HomeFolder& home) {
    const QSettings file(home.file(kSimulatedPortFileName), QSettings::IniFormat);
    return {file.value(kChosenKey, false).toBool(), file.value(kViewShownKey, false).toBool()};
}

void SimulatedPortSetting::store(const HomeFolder& home) const {
    QSettings file(home.file(kSimulatedPortFileName), QSettings::IniFormat);
    file.setValue(kChosenKey, chosen);
    file.setValue(kViewShownKey, viewShown);
    // This writes to disk at once; the result is not checked.
    file.sync();
}

}  // namespace lumetra

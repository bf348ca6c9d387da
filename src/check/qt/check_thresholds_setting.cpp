#include "check_thresholds_setting.h"

#include <QSettings>
#include <cmath>

namespace lumetra {
namespace {

// A stored number, or the default when it is missing, not a number or out of `low`..`high`.
template <typename T>
T Stored(const QSettings& file, const char* key, T fallback, double low, double high) {
    bool ok = false;
    const double value = file.value(QStringLiteral("check/") + key).toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < low || value > high) return fallback;
    return static_cast<T>(value);
}

}  // namespace

CheckThresholds LoadCheckThresholds(const HomeFolder& home) {
    const QSettings file(home.file(kCheckThresholdsFileName), QSettings::IniFormat);
    const CheckThresholds d;
    CheckThresholds t;
    t.timeCutSeconds = Stored(file, "timeCutSeconds", d.timeCutSeconds, 0, 3600);
    t.abruptFrequencyHz = Stored(file, "abruptFrequencyHz", d.abruptFrequencyHz, 0, 51.1);
    t.darkBrightness = Stored(file, "darkBrightness", d.darkBrightness, 0, 15);
    t.brightBrightness = Stored(file, "brightBrightness", d.brightBrightness, 0, 15);
    t.flickerLowHz = Stored(file, "flickerLowHz", d.flickerLowHz, 0, 51.1);
    t.flickerHighHz = Stored(file, "flickerHighHz", d.flickerHighHz, 0, 51.1);
    t.flickerSeconds = Stored(file, "flickerSeconds", d.flickerSeconds, 0, 36000);
    return t;
}

void StoreCheckThresholds(const HomeFolder& home, const CheckThresholds& t) {
    QSettings file(home.file(kCheckThresholdsFileName), QSettings::IniFormat);
    file.setValue("check/timeCutSeconds", t.timeCutSeconds);
    file.setValue("check/abruptFrequencyHz", t.abruptFrequencyHz);
    file.setValue("check/darkBrightness", t.darkBrightness);
    file.setValue("check/brightBrightness", t.brightBrightness);
    file.setValue("check/flickerLowHz", t.flickerLowHz);
    file.setValue("check/flickerHighHz", t.flickerHighHz);
    file.setValue("check/flickerSeconds", t.flickerSeconds);
    file.sync();
}

}  // namespace lumetra

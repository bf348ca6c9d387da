// SPDX-License-Identifier: GPL-3.0-or-later
// Time of day for the log, from the system clock.
#pragma once

#include <QDateTime>
#include <QTime>

#include "common/core/log_file.h"

namespace lumetra {

class QtLogClock : public LogClock {
public:
    std::string dateText() const override {
        return QDate::currentDate().toString(Qt::ISODate).toStdString();
    }
    float secondsSinceMidnight() const override {
        return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
    }
};

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// A number with its noun, as the status reports say how much was done: "1 block", "302 blocks".
#pragma once

#include <QString>

namespace lumetra {

inline QString CountText(qint64 count, const QString& one, const QString& many) {
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The objectName of one member of a control array, "name(index)", as the form named it.
#pragma once

#include <QLatin1StringView>
#include <QString>

namespace lumetra {

inline QString Indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1StringView(name)).arg(index);
}

}  // namespace lumetra

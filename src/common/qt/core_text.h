// Texts from the core (file errors, messages) as Qt strings.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace lumetra {

inline QString FromCore(const std::string& text) { return QString::fromLocal8Bit(text.c_str()); }

inline QStringList FromCore(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines) list << FromCore(line);
    return list;
}

}  // namespace lumetra

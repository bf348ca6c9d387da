// SPDX-License-Identifier: GPL-3.0-or-later
// Texts from the core as Qt strings and back. The core's texts are bytes: record fields, the
// lines of the program's own files and the messages made from them, all in one 8-bit
// encoding whatever the machine's locale. Latin-1 maps every byte to one character and back,
// so a text shown and edited in a window is written out byte for byte as it was read.
#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace lumetra {

inline QString FromCore(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Characters beyond Latin-1 cannot be stored and become '?'.
inline std::string ToCore(const QString& text) { return text.toLatin1().toStdString(); }

inline QStringList FromCore(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines) list << FromCore(line);
    return list;
}

// Texts that name files or quote the system (a failure's own words, the checks of a chosen
// file name, messages built from them) are in the machine's encoding, as file names are.
inline QString FromNative(const std::string& text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

inline QStringList FromNative(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines) list << FromNative(line);
    return list;
}

inline QString ErrorText(const std::exception& e) { return FromNative(e.what()); }

}  // namespace lumetra

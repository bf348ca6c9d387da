// Paths between Qt's strings and the core's std::filesystem, without losing characters.
#pragma once

#include <QString>
#include <filesystem>

namespace lumetra {

inline std::filesystem::path ToFsPath(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

inline QString FromFsPath(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

}  // namespace lumetra

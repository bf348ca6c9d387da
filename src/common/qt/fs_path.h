// SPDX-License-Identifier: GPL-3.0-or-later
// Paths between Qt's strings and the core's std::filesystem, without losing characters:
// a name that is not UTF-8 keeps its bytes (see native_name.h).
#pragma once

#include <QString>
#include <filesystem>

#include "common/core/native_name.h"

namespace lumetra {

inline std::filesystem::path ToFsPath(const QString& path) {
    return std::filesystem::path(EncodeFileName(path.toStdU16String()));
}

inline QString FromFsPath(const std::filesystem::path& path) {
    return QString::fromStdU16String(DecodeFileName(path.native()));
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "home_folder.h"

#include <QStandardPaths>

namespace lumetra {

HomeFolder::HomeFolder(const QString& requested) {
    QString where = requested.isEmpty()
                        ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                        : requested;
    // The folder is made absolute once, so a relative --home is resolved against the working
    // directory at construction and later changes of that directory do not move it.
    dir_ = QDir(QDir(where).absolutePath());
    // mkpath also creates missing parents; its result is ignored here, and exists() tells whether
    // the folder is there.
    dir_.mkpath(QStringLiteral("."));
}

QString HomeFolder::file(const QString& name) const {
    return QDir::toNativeSeparators(dir_.absoluteFilePath(name));
}

std::filesystem::path HomeFolder::fsPath(const QString& name) const {
    return std::filesystem::path(dir_.absoluteFilePath(name).toStdU16String());
}

}  // namespace lumetra

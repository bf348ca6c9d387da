// SPDX-License-Identifier: GPL-3.0-or-later
// The folder that holds every working, settings and log file of the program.
#pragma once

#include <QDir>
#include <QString>
#include <filesystem>

namespace lumetra {

class HomeFolder {
public:
    // `requested` from --home; empty means the platform's application data folder.
    // The folder is created when missing.
    explicit HomeFolder(const QString& requested = QString());

    QString path() const { return dir_.absolutePath(); }
    // A file in the home folder, with native separators.
    QString file(const QString& name) const;
    std::filesystem::path fsPath(const QString& name) const;
    bool exists() const { return dir_.exists(); }

private:
    QDir dir_;
};

}  // namespace lumetra

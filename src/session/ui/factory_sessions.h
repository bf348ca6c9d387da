// SPDX-License-Identifier: GPL-3.0-or-later
// Unpacking the factory sessions: the program or archive "Lmtr2Seshns" is looked for in the
// home folder first, then where the program's files lie, and unpacked into the folder
// "Lumetra Programs" of the home folder.
#pragma once

#include <QString>
#include <QStringList>

namespace lumetra {

inline constexpr const char* kFactorySessionsFolder = "Lumetra Programs";

struct FactorySessionsResult {
    bool started = false;
    QString problem;  // what to tell the user when nothing was started
    QString report;   // what was done and where the sessions went, when started
};

// Where the program's files lie besides the home folder, in the order they are looked in:
// the program's own folder, the installed data folder (share/lumetra-editor beside its bin/)
// and, for a program started from its build tree, the folder the build makes the archive in
// (factory/ beside bin/).
QStringList ProgramDataFolders(const QString& programFolder);

// Finds the unpacker in `homeFolder`, else in the first of `otherFolders` that holds one,
// makes "Lumetra Programs" in the home folder and unpacks there: an archive at once, a
// program of its own started without waiting for it.
FactorySessionsResult StartFactorySessions(const QString& homeFolder,
                                           const QStringList& otherFolders);

}  // namespace lumetra

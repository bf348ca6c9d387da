// SPDX-License-Identifier: GPL-3.0-or-later
// Finding and starting the platform's system information program for the about box.
#pragma once

#include <QString>
#include <QStringList>

namespace lumetra {

class MessageBoxes;

// Where to look for a system information program: the program names to try, in order,
// and the folders to search. An empty folder list finds nothing.
struct SystemInfoLookup {
    QStringList candidates;
    QStringList searchPaths;
};

// The usual system information programs of Windows and the Linux desktops, searched
// for along PATH.
SystemInfoLookup DefaultSystemInfoLookup();

// Full path of the first candidate found as an executable in the search paths, or an
// empty string.
QString FindSystemInfoProgram(const QStringList& candidates, const QStringList& searchPaths);

// Starts the first program found, detached from this one. When none is found or it
// cannot be started, the user is told so in a box with the given title.
void StartSysInfo(const SystemInfoLookup& lookup, MessageBoxes& messages, const QString& title);

}  // namespace lumetra

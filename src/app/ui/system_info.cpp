// SPDX-License-Identifier: GPL-3.0-or-later
#include "system_info.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include "common/ui/message_boxes.h"

namespace lumetra {

SystemInfoLookup DefaultSystemInfoLookup() {
    return {
        {QStringLiteral("msinfo32"), QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"),
         QStringLiteral("kinfocenter"), QStringLiteral("gnome-system-monitor")},
        qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts),
    };
}

QString FindSystemInfoProgram(const QStringList& candidates, const QStringList& searchPaths) {
    // QStandardPaths falls back to PATH for an empty list; the caller's list is final.
    if (searchPaths.isEmpty()) return {};
    // The first candidate found in the search paths wins.
    for (const QString& name : candidates) {
        const QString path = QStandardPaths::findExecutable(name, searchPaths);
        if (!path.isEmpty()) return path;
    }
    return {};
}

void StartSysInfo(const SystemInfoLookup& lookup, MessageBoxes& messages, const QString& title) {
    const QString program = FindSystemInfoProgram(lookup.candidates, lookup.searchPaths);
    // The program is started detached and not waited for. When none is found or it fails to start,
    // a message box says so.
    if (!program.isEmpty() && QProcess::startDetached(program, {})) return;
    messages.ask({title,
                  {QStringLiteral("System Information Is Unavailable At This Time")},
                  MessageButtons::Ok,
                  MessageIcon::None});
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// Crash recovery in the window: the marker that names the open session while the program
// runs, and at start the question about each session a run that did not end properly left,
// or that the user put off deciding about.
#pragma once

#include <QCoreApplication>
#include <filesystem>

#include "common/qt/home_folder.h"

namespace lumetra {

class MessageBoxes;
class SessionCommands;

class SessionRecovery {
    Q_DECLARE_TR_FUNCTIONS(SessionRecovery)
public:
    SessionRecovery(const HomeFolder& home, MessageBoxes& boxes, SessionCommands& commands);

    // At start, before this run writes a backup or an unnamed session: offers what earlier runs
    // left. "Decide later" moves a crashed run's files into a folder of their own under
    // Recovery, untouched, and they are offered again at the next start. Without anything to
    // offer, the backup an earlier run left goes.
    void offerLeftSessions();

    // The marker follows the open session; a write that fails only costs the recovery and is
    // reported by the returned text (empty when all went well).
    QString sessionOpened(const std::filesystem::path& session);
    void sessionClosed();

private:
    // The files one run left: the home folder's own, or a folder under Recovery.
    struct Left;
    void offer(const Left& left);
    // Moves the crashed run's files (its unnamed session with `withUnnamed`) out of the home
    // folder's working names into a new folder under Recovery.
    void putAside(const Left& left, bool withUnnamed);
    // Removes what the run left; the unnamed session too with `withUnnamed`.
    void discard(const Left& left, bool withUnnamed);
    void report(const QStringList& lines);

    HomeFolder home_;
    MessageBoxes& boxes_;
    SessionCommands& commands_;
};

}  // namespace lumetra

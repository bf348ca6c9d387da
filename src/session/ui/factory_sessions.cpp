// SPDX-License-Identifier: GPL-3.0-or-later
#include "factory_sessions.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "common/qt/count_text.h"

namespace lumetra {
namespace {

// A tar archive as small as the factory sessions unpacks in a moment; a damaged one that
// hangs tar is given up after this.
constexpr int kUnpackTimeoutMs = 60000;

// How to unpack what is found: a program runs itself; a tar archive goes through tar,
// which every supported desktop system ships.
struct Unpacker {
    // The absolute path of the found program, or "tar" when an archive was found; it stays empty
    // when nothing was found, and callers test that.
    QString program;
    QStringList arguments;
    // True means tar is run and waited for so its listing can be counted; false means the found
    // program is started detached.
    bool archive = false;
};

// Runnable programs are looked for before archives, and .tar.gz before .tar; with none of the four
// names present, the Unpacker that comes back has an empty program.
Unpacker FindUnpacker(const QDir& folder) {
    for (const QString& name : {QStringLiteral("Lmtr2Seshns"), QStringLiteral("Lmtr2Seshns.exe")}) {
        QFileInfo info(folder.filePath(name));
        if (info.isFile() && info.isExecutable()) return {info.absoluteFilePath(), {}, false};
    }
    for (const QString& name :
         {QStringLiteral("Lmtr2Seshns.tar.gz"), QStringLiteral("Lmtr2Seshns.tar")}) {
        QFileInfo info(folder.filePath(name));
        // -v lists every file unpacked, so the user can be told how many there were.
        if (info.isFile()) return {QStringLiteral("tar"), {"-xvf", info.absoluteFilePath()}, true};
    }
    return {};
}

// cleanPath folds ".." before the separators change, so "/opt/lm/bin/../factory" is shown as
// "/opt/lm/factory" (with backslashes on Windows).
QString Native(const QString& path) {
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

// The caller has already set the program, arguments and working folder; this blocks until tar ends
// or the timeout passes.
FactorySessionsResult UnpackArchive(QProcess& tar, const QString& target) {
    tar.start();
    if (!tar.waitForStarted())
        return {false, QStringLiteral("Cannot start \"tar\": %1").arg(tar.errorString()), {}};
    if (!tar.waitForFinished(kUnpackTimeoutMs)) {
        // Waiting after the kill lets the process end before the QProcess is destroyed.
        tar.kill();
        tar.waitForFinished();
        return {false,
                QStringLiteral("Unpacking the factory sessions took too long and was stopped."),
                {}};
    }
    // A crash or a nonzero exit both fail, with tar's trimmed standard error as the reason.
    if (tar.exitStatus() != QProcess::NormalExit || tar.exitCode() != 0)
        return {false,
                QStringLiteral("The factory sessions could not be unpacked: %1")
                    .arg(QString::fromLocal8Bit(tar.readAllStandardError()).trimmed()),
                {}};
    int files = 0;
    int sessions = 0;
    // Each non-empty line of the listing is one entry: "s/", "s/a.lm2" and "s/notes.txt" give 2
    // files, 1 of them a session.
    for (const QString& name :
         QString::fromLocal8Bit(tar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        if (name.endsWith('/')) continue;  // a folder
        ++files;
        if (name.endsWith(QStringLiteral(".lm2"), Qt::CaseInsensitive)) ++sessions;
    }
    return {
        true,
        {},
        QStringLiteral("Factory sessions unpacked into %1: %2, %3 of them sessions")
            .arg(Native(target), CountText(files, QStringLiteral("file"), QStringLiteral("files")))
            .arg(sessions)};
}

}  // namespace

// For "/opt/lm/bin" this gives "/opt/lm/bin", "/opt/lm/share/lumetra-editor" and
// "/opt/lm/factory", in that order.
QStringList ProgramDataFolders(const QString& programFolder) {
    return {QDir::cleanPath(programFolder),
            QDir::cleanPath(programFolder + "/../share/lumetra-editor"),
            QDir::cleanPath(programFolder + "/../factory")};
}

FactorySessionsResult StartFactorySessions(const QString& homeFolder,
                                           const QStringList& otherFolders) {
    QDir home(homeFolder);
    // The user's own copy wins over the one the program came with.
    QStringList looked{home.absolutePath()};
    Unpacker unpacker = FindUnpacker(home);
    // The search stops at the first folder holding an unpacker, and a folder is added to `looked`
    // only if it was searched, so the message lists just those.
    for (const QString& folder : otherFolders) {
        if (!unpacker.program.isEmpty()) break;
        looked << QDir(folder).absolutePath();
        unpacker = FindUnpacker(QDir(folder));
    }
    if (unpacker.program.isEmpty()) {
        // The home folder may also be among the other folders, and each folder should be listed
        // once.
        looked.removeDuplicates();
        QStringList places;
        for (const QString& folder : looked) places << Native(folder);
        return {
            false,
            QStringLiteral(
                "The factory sessions \"Lmtr2Seshns\" were not found in any of these folders:\n%1")
                .arg(places.join('\n')),
            {}};
    }
    const QString target = home.filePath(kFactorySessionsFolder);
    // mkpath also succeeds when the folder already exists.
    if (!home.mkpath(kFactorySessionsFolder))
        return {false, QStringLiteral("Cannot create the folder \"%1\".").arg(Native(target)), {}};
    QProcess process;
    process.setProgram(unpacker.program);
    process.setArguments(unpacker.arguments);
    // tar unpacks relative to its working folder, and a detached program also starts there.
    process.setWorkingDirectory(target);
    if (unpacker.archive) return UnpackArchive(process, target);
    // startDetached uses the program, arguments and working folder set above and does not wait, so
    // the report can only say that the program was started.
    if (!process.startDetached())
        return {false, QStringLiteral("Cannot start \"%1\".").arg(Native(unpacker.program)), {}};
    return {true,
            {},
            QStringLiteral(
                "The factory sessions program %1 was started; it unpacks the sessions into %2")
                .arg(Native(unpacker.program), Native(target))};
}

}  // namespace lumetra

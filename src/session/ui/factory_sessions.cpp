#include "factory_sessions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace lumetra {
namespace {

// How to unpack what is found: a program runs itself; a tar archive goes through tar,
// which every supported desktop system ships.
struct Unpacker {
    QString program;
    QStringList arguments;
};

Unpacker FindUnpacker(const QDir& home) {
    for (const QString& name : {QStringLiteral("Lmtr2Seshns"), QStringLiteral("Lmtr2Seshns.exe")}) {
        QFileInfo info(home.filePath(name));
        if (info.isFile() && info.isExecutable()) return {info.absoluteFilePath(), {}};
    }
    for (const QString& name :
         {QStringLiteral("Lmtr2Seshns.tar.gz"), QStringLiteral("Lmtr2Seshns.tar")}) {
        QFileInfo info(home.filePath(name));
        if (info.isFile()) return {QStringLiteral("tar"), {"-xf", info.absoluteFilePath()}};
    }
    return {};
}

}  // namespace

QString InstalledDataFolder() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/lumetra-editor");
}

FactorySessionsResult StartFactorySessions(const QString& homeFolder,
                                           const QString& installedFolder) {
    QDir home(homeFolder);
    // The user's own copy wins over the one the package installed.
    Unpacker unpacker = FindUnpacker(home);
    if (unpacker.program.isEmpty() && !installedFolder.isEmpty())
        unpacker = FindUnpacker(QDir(installedFolder));
    if (unpacker.program.isEmpty())
        return {false, QStringLiteral("The factory sessions \"Lmtr2Seshns\" were not found in %1.")
                           .arg(QDir::toNativeSeparators(home.absolutePath()))};
    if (!home.mkpath(kFactorySessionsFolder))
        return {false, QStringLiteral("Cannot create the folder \"%1\".")
                           .arg(QDir::toNativeSeparators(home.filePath(kFactorySessionsFolder)))};
    QProcess process;
    process.setProgram(unpacker.program);
    process.setArguments(unpacker.arguments);
    process.setWorkingDirectory(home.filePath(kFactorySessionsFolder));
    if (!process.startDetached())
        return {false, QStringLiteral("Cannot start \"%1\".").arg(QDir::toNativeSeparators(unpacker.program))};
    return {true, {}};
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// Where the factory sessions are found: the home folder first, then beside the program; an
// archive is unpacked at once and the user told where to.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "session/ui/factory_sessions.h"
#include "support/editor_window_fixture.h"

namespace lumetra {
namespace {

// Each test gets its own temporary tree: home is the user's home folder, share an installed data
// folder holding the archive, and pack the folder the archive is built from.
class FactorySessionsTest : public ::testing::Test {
protected:
    FactorySessionsTest() {
        QDir(dir.path()).mkpath("home");
        QDir(dir.path()).mkpath("share");
        // The installed archive, as the package ships it: sessions at its top level.
        QDir(dir.path()).mkpath("pack");
        write("pack/Relaxation.LM2", "installed");
        // The archive is made with the system tar, so these tests need tar on the path; "-C pack"
        // puts Relaxation.LM2 at the archive's top level.
        EXPECT_EQ(QProcess::execute("tar", {"-czf", path("share/Lmtr2Seshns.tar.gz"), "-C",
                                            path("pack"), "Relaxation.LM2"}),
                  0);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // An ASSERT inside this void helper ends only the helper, not the test that called it.
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Contents are trimmed of surrounding whitespace so a trailing newline does not matter; an
    // unreadable file reads as empty.
    QByteArray read(const QString& name) {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
    }
    // Polls while processing events, for up to five seconds, until the file in Lumetra Programs is
    // non-empty, because a home-folder unpacker may still be running when StartFactorySessions
    // returns; a timeout gives empty bytes.
    QByteArray unpacked(const QString& name) {
        const QString file = path("home/Lumetra Programs/" + name);
        if (!QTest::qWaitFor([&] { return QFile(file).size() > 0; }, 5000)) return {};
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
    }

    // Removed with everything in it when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(FactorySessionsTest, TheInstalledArchiveUnpacksIntoTheHomeFolderAtOnce) {
    // The archive's contents land in Lumetra Programs under home, and the report gives that folder
    // with native separators plus file and session counts.
    const FactorySessionsResult result = StartFactorySessions(path("home"), {path("share")});
    EXPECT_TRUE(result.started) << result.problem.toStdString();
    EXPECT_EQ(read("home/Lumetra Programs/Relaxation.LM2"), "installed");
    EXPECT_EQ(result.report, "Factory sessions unpacked into " +
                                 QDir::toNativeSeparators(path("home/Lumetra Programs")) +
                                 ": 1 file, 1 of them sessions");
}

TEST_F(FactorySessionsTest, AProgramStartedFromItsBuildTreeFindsTheArchiveTheBuildMade) {
    // build/bin holds the program, build/factory the archive the build makes.
    QDir(dir.path()).mkpath("build/bin");
    QDir(dir.path()).mkpath("build/factory");
    // Moving the archive out of share leaves the build's factory folder as the only place holding
    // it.
    ASSERT_TRUE(QFile::rename(path("share/Lmtr2Seshns.tar.gz"), path("build/factory/Lmtr2Seshns.tar.gz")));
    // ProgramDataFolders gives, in this order, the program folder itself, then
    // share/lumetra-editor and factory under the program folder's parent.
    const QStringList folders = ProgramDataFolders(path("build/bin"));
    EXPECT_EQ(folders, (QStringList{path("build/bin"), path("build/share/lumetra-editor"), path("build/factory")}));
    const FactorySessionsResult result = StartFactorySessions(path("home"), folders);
    EXPECT_TRUE(result.started) << result.problem.toStdString();
    EXPECT_EQ(read("home/Lumetra Programs/Relaxation.LM2"), "installed");
}

TEST_F(FactorySessionsTest, TheHomeFoldersOwnUnpackerWins) {
    const QString own = path("home/Lmtr2Seshns");
    // An executable script named Lmtr2Seshns in the home folder is run in preference to the
    // archive in share; it writes into its working directory, so the file showing up in Lumetra
    // Programs proves it ran there.
    write("home/Lmtr2Seshns", "#!/bin/sh\necho own > Relaxation.LM2\n");
    QFile::setPermissions(own, QFile::permissions(own) | QFile::ExeOwner);
    const FactorySessionsResult result = StartFactorySessions(path("home"), {path("share")});
    ASSERT_TRUE(result.started);
    EXPECT_TRUE(result.report.contains(QDir::toNativeSeparators(path("home/Lumetra Programs"))));
    EXPECT_EQ(unpacked("Relaxation.LM2"), "own");
}

TEST_F(FactorySessionsTest, TheMessageNamesEveryFolderLookedIn) {
    // Neither folder holds the archive, pack having only a loose session; the problem text puts
    // each folder on its own line, and no Lumetra Programs folder is created.
    const FactorySessionsResult result = StartFactorySessions(path("home"), {path("home"), path("pack")});
    EXPECT_FALSE(result.started);
    EXPECT_EQ(result.problem.split('\n'),
              (QStringList{"The factory sessions \"Lmtr2Seshns\" were not found in any of these folders:",
                           QDir::toNativeSeparators(path("home")), QDir::toNativeSeparators(path("pack"))}));
    EXPECT_FALSE(QDir(path("home/Lumetra Programs")).exists());
}

TEST_F(FactorySessionsTest, ADamagedArchiveIsReported) {
    // A file with the archive's name but without archive content makes the unpack fail with
    // started false.
    write("share/Lmtr2Seshns.tar.gz", "not an archive");
    const FactorySessionsResult result = StartFactorySessions(path("home"), {path("share")});
    EXPECT_FALSE(result.started);
    EXPECT_TRUE(result.problem.startsWith("The factory sessions could not be unpacked")) << result.problem.toStdString();
}

// Runs against the whole editor window, whose fixture provides dir, boxes, action and find.
class LoadFactorySessionsWindowTest : public test::EditorWindowTest {};

TEST_F(LoadFactorySessionsWindowTest, TheWindowSaysWhereTheSessionsWent) {
    const QString home = dir.filePath("home");
    QDir(dir.path()).mkpath("pack");
    QFile session(dir.filePath("pack/Calm.LM2"));
    ASSERT_TRUE(session.open(QIODevice::WriteOnly));
    session.close();
    // Here the archive sits directly in the home folder, the first place searched.
    ASSERT_EQ(QProcess::execute("tar", {"-czf", home + "/Lmtr2Seshns.tar.gz", "-C", dir.filePath("pack"), "Calm.LM2"}), 0);
    action("mnuLoadSeshns")->trigger();
    // No message box is shown on success; the result goes only to the status label.
    EXPECT_TRUE(boxes.asked.isEmpty());
    EXPECT_TRUE(QFile::exists(home + "/Lumetra Programs/Calm.LM2"));
    EXPECT_EQ(find<QLabel>("lblStatus")->text(), "Factory sessions unpacked into " +
                                                     QDir::toNativeSeparators(home + "/Lumetra Programs") +
                                                     ": 1 file, 1 of them sessions");
}

}  // namespace
}  // namespace lumetra

// Where the factory sessions are found: the home folder first, then the installed copy.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "session/ui/factory_sessions.h"

namespace lumetra {
namespace {

class FactorySessionsTest : public ::testing::Test {
protected:
    FactorySessionsTest() {
        QDir(dir.path()).mkpath("home");
        QDir(dir.path()).mkpath("share");
        // The installed archive, as the package ships it: sessions at its top level.
        QDir(dir.path()).mkpath("pack");
        write("pack/Relaxation.LM2", "installed");
        EXPECT_EQ(QProcess::execute("tar", {"-czf", path("share/Lmtr2Seshns.tar.gz"), "-C",
                                            path("pack"), "Relaxation.LM2"}),
                  0);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray unpacked(const QString& name) {
        const QString file = path("home/Lumetra Programs/" + name);
        if (!QTest::qWaitFor([&] { return QFile(file).size() > 0; }, 5000)) return {};
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(FactorySessionsTest, TheInstalledArchiveUnpacksIntoTheHomeFolder) {
    const FactorySessionsResult result = StartFactorySessions(path("home"), path("share"));
    EXPECT_TRUE(result.started) << result.problem.toStdString();
    EXPECT_EQ(unpacked("Relaxation.LM2"), "installed");
}

TEST_F(FactorySessionsTest, TheHomeFoldersOwnUnpackerWins) {
    const QString own = path("home/Lmtr2Seshns");
    write("home/Lmtr2Seshns", "#!/bin/sh\necho own > Relaxation.LM2\n");
    QFile::setPermissions(own, QFile::permissions(own) | QFile::ExeOwner);
    ASSERT_TRUE(StartFactorySessions(path("home"), path("share")).started);
    EXPECT_EQ(unpacked("Relaxation.LM2"), "own");
}

TEST_F(FactorySessionsTest, NeitherFolderHoldingOneIsReported) {
    const FactorySessionsResult result = StartFactorySessions(path("home"), path("home"));
    EXPECT_FALSE(result.started);
    EXPECT_TRUE(result.problem.contains("\"Lmtr2Seshns\" were not found"));
    EXPECT_FALSE(QDir(path("home/Lumetra Programs")).exists());
}

}  // namespace
}  // namespace lumetra

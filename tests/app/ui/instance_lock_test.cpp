// The single-copy lock of a home folder.
#include <gtest/gtest.h>
#include <unistd.h>
#include <QFile>
#include <QTemporaryDir>

#include "app/ui/instance_lock.h"

namespace lumetra {
namespace {

using Outcome = InstanceLock::Outcome;

// A lock holder's file must hold exactly this process's id in decimal followed by one newline.
QByteArray OwnId() {
    return QByteArray::number(qint64(::getpid())) + '\n';
}

// Gives an empty array when the file can't be opened, so a removed lock file never equals OwnId().
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(InstanceLockTest, AHeldLockRefusesTheNextCopyUntilReleasedAndGoesWithItsFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Lumetra.lock");
    auto first = std::make_unique<InstanceLock>(path);
    ASSERT_EQ(first->outcome(), Outcome::Taken);
    EXPECT_EQ(Contents(path), OwnId());
    // The second lock is a temporary, destroyed at once. It must not remove the file, which the
    // next line checks.
    EXPECT_EQ(InstanceLock(path).outcome(), Outcome::HeldByAnotherCopy);
    EXPECT_TRUE(QFile::exists(path));  // the refused copy leaves the holder's file alone

    first.reset();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(InstanceLock(path).outcome(), Outcome::Taken);
}

// The leftover file names pid 99999999 and has extra lines. Taking it over rewrites the whole file
// to this process's id alone.
TEST(InstanceLockTest, TheFileOfACopyThatCrashedIsTakenOver) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Lumetra.lock");
    QFile left(path);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("99999999\nlumetra-editor\nhost\n");
    left.close();

    InstanceLock lock(path);
    EXPECT_EQ(lock.outcome(), Outcome::Taken);
    EXPECT_EQ(Contents(path), OwnId());
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ui/about_dialog.h"
#include "app/ui/system_info.h"
#include "support/scripted_message_boxes.h"

namespace lumetra {
namespace {

// The same text is shown when no program is found and when the found program fails to start.
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

// Writes a shell script with the given body and makes it executable.
QString WriteScript(const QString& folder, const QString& name, const QByteArray& body) {
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(body);
    file.close();
    // Only the owner may read, write and run the file, which is enough for it to count as an
    // executable.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

class AboutDialogTest : public ::testing::Test {
protected:
    // A temporary folder that cannot be made would make every script test meaningless.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    void clickSysInfo(AboutDialog& about) {
        // A failed ASSERT here only leaves the helper, so callers still check the message count
        // after it.
        auto* systemInfoButton = about.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"));
        ASSERT_NE(systemInfoButton, nullptr);
        QTest::mouseClick(systemInfoButton, Qt::LeftButton);
    }

    // Records each message box the dialog asks for in asked instead of showing it.
    test::ScriptedMessageBoxes messages;
    QTemporaryDir dir;
};

TEST_F(AboutDialogTest, ShowsTitleAndVersion) {
    AboutDialog about(messages);
    EXPECT_EQ(about.objectName(), QStringLiteral("frmAbout"));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Lumetra Session Editor"));
    auto* titleLabel = about.findChild<QLabel*>(QStringLiteral("lblTitle"));
    auto* versionLabel = about.findChild<QLabel*>(QStringLiteral("lblVersion"));
    auto* iconLabel = about.findChild<QLabel*>(QStringLiteral("picIcon"));
    auto* systemInfoButton = about.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"));
    ASSERT_TRUE(titleLabel && versionLabel && iconLabel && systemInfoButton);
    EXPECT_EQ(titleLabel->text(), QStringLiteral("Lumetra Session Editor"));
    EXPECT_EQ(versionLabel->text(), QStringLiteral("Version 2.4.5"));
    EXPECT_FALSE(iconLabel->pixmap().isNull());
    EXPECT_EQ(systemInfoButton->text(), QStringLiteral("&System Info..."));
}

TEST_F(AboutDialogTest, ShowsCopyrightAndLicence) {
    AboutDialog about(messages);
    about.show();
    auto* licenceLabel = about.findChild<QLabel*>(QStringLiteral("lblLicence"));
    ASSERT_NE(licenceLabel, nullptr);
    EXPECT_TRUE(licenceLabel->isVisible());
    const QString text = licenceLabel->text();
    for (const char* part : {"Copyright (C) 2026 Lumetra Session Editor developers",
                             "GNU General Public License, version 3 or later",
                             "GPL-3.0-or-later", "https://www.gnu.org/licenses/gpl-3.0.html",
                             "NO WARRANTY"})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part << " in " << text.toStdString();
}

TEST_F(AboutDialogTest, OkClosesTheBox) {
    AboutDialog about(messages);
    about.show();
    auto* okButton = about.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    ASSERT_NE(okButton, nullptr);
    QTest::mouseClick(okButton, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
    // Closing with OK asks no message box.
    EXPECT_TRUE(messages.asked.isEmpty());
}

TEST_F(AboutDialogTest, NoProgramOnTheSearchPathIsReported) {
    // The third argument holds the candidate names and the folders to search; with no folders,
    // "sh" is never found.
    AboutDialog about(messages, nullptr, {{QStringLiteral("sh")}, {}});
    clickSysInfo(about);
    ASSERT_EQ(messages.asked.size(), 1);
    EXPECT_EQ(messages.asked[0].title, QStringLiteral("About Lumetra Session Editor"));
    EXPECT_EQ(messages.asked[0].text(), kUnavailable);
    EXPECT_EQ(messages.asked[0].buttons, MessageButtons::Ok);
}

#ifdef Q_OS_UNIX
TEST_F(AboutDialogTest, FoundProgramIsStarted) {
    const QString marker = dir.filePath(QStringLiteral("started"));
    WriteScript(dir.path(), QStringLiteral("fake-sysinfo"),
                "#!/bin/sh\ntouch '" + marker.toLocal8Bit() + "'\n");
    AboutDialog about(
        messages, nullptr,
        {{QStringLiteral("missing-sysinfo"), QStringLiteral("fake-sysinfo")}, {dir.path()}});
    clickSysInfo(about);
    // The program runs on its own, so the test polls for the marker for up to 5000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 5000));
    EXPECT_TRUE(messages.asked.isEmpty());
}

TEST_F(AboutDialogTest, ProgramThatCannotStartIsReported) {
    // The interpreter line names a program that does not exist, so starting the script fails.
    WriteScript(dir.path(), QStringLiteral("broken-sysinfo"), "#!/no/such/interpreter\n");
    AboutDialog about(messages, nullptr, {{QStringLiteral("broken-sysinfo")}, {dir.path()}});
    clickSysInfo(about);
    ASSERT_EQ(messages.asked.size(), 1);
    EXPECT_EQ(messages.asked[0].text(), kUnavailable);
}

TEST_F(AboutDialogTest, FindsTheFirstCandidateThatIsAnExecutable) {
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    const QString second = WriteScript(dir.path(), QStringLiteral("second"), "#!/bin/sh\n");
    const QString first = WriteScript(other.path(), QStringLiteral("first"), "#!/bin/sh\n");
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    // Created empty with default permissions, so it exists but is not executable.
    plain.close();

    struct Case {
        QStringList candidates;
        QStringList paths;
        QString expected;
    };
    // The first two cases show that candidate order decides over folder order; an empty candidate
    // or folder list finds nothing and gives an empty string.
    const QList<Case> cases{
        {{"second", "first"}, {dir.path(), other.path()}, second},
        {{"first", "second"}, {dir.path(), other.path()}, first},
        {{"plain", "second"}, {dir.path()}, second},  // not executable: skipped
        {{"plain"}, {dir.path()}, QString()},
        {{"first", "second"}, {}, QString()},
        {{}, {dir.path()}, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindSystemInfoProgram(c.candidates, c.paths), c.expected)
            << c.candidates.join(' ').toStdString() << " in " << c.paths.join(' ').toStdString();
}
#endif

}  // namespace
}  // namespace lumetra

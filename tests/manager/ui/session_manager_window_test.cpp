// The session manager from the main window: albums built in the file manager window and
// uploaded to a simulated device on a pseudo-terminal, or written as an include file.
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include "manager/core/album_file.h"
#include "manager/core/album_sessions.h"
#include "manager/core/album_upload.h"
#include "manager/core/include_file.h"
#include "devicelink/ui/device_link.h"
#include "session/core/file_error.h"
#include "support/simulated_device_window.h"
#include "tool_commands.h"

namespace lumetra::test {
namespace {

class SessionManagerWindowTest : public SimulatedDeviceWindowTest {
protected:
    SessionManagerWindowTest() {
        QDir(dir.path()).mkpath("albums");
        makeSession("Calm.LM2", 3);
        makeSession("Focus.LM2", 5);
    }
    QString albums() const { return dir.filePath("albums"); }
    std::string albumFile(const QString& name) const { return (albums() + "/" + name).toStdString(); }
    void makeSession(const QString& name, int segments) {
        std::ostringstream out, err;
        ASSERT_EQ(RunTool({"new", std::to_string(segments), albumFile(name)}, out, err), 0) << err.str();
    }
    // The messages the upload of these sessions sends, from the core.
    std::vector<std::string> expectedUpload(const std::vector<std::string>& paths, UploadTarget target) {
        const AlbumSessions album = ReadAlbumSessions(paths, SessionRewrite::ReadOnly);
        std::vector<std::string> lines;
        for (const MessageBytes& m : AlbumUploadMessages(BuildSessionImage(album.sessions, target)))
            lines.push_back(HexLine(m));
        return lines;
    }
    static void addSession(FileManager& fm, const QString& name) {
        ChooseFile(fm, name);
        Press(fm, "cmdAdd2List");
    }
    static QListWidget* names(FileManager& fm) { return fm.findChild<QListWidget*>("lstAlbum(0)"); }
};

TEST_F(SessionManagerWindowTest, ANewAlbumIsSavedAndSentToThePrimaryArea) {
    received();
    boxes.answers = {MessageAnswer::Yes};  // overwrite the primary session data
    WorkInFileManager([&](FileManager& fm) {
        EXPECT_EQ(fm.windowTitle(), "UpLoad Session Data to Lumetra Unit");
        Press(fm, "cmdFileOption");  // "Open (New) Album" with no album chosen
        EXPECT_EQ(fm.action(), "Send to Utility Area");
        fm.showFolder(albums());
        addSession(fm, "Calm.LM2");
        addSession(fm, "Focus.LM2");
        ASSERT_EQ(names(fm)->count(), 2);
        EXPECT_EQ(fm.findChild<QLabel*>("Label10(1)")->text(), "107");  // 3 + 2 * 2 + 38 + 62
        fm.findChild<QLineEdit*>("txtAlbmName(0)")->setText("Mine");
        Press(fm, "cmdSaveAlbm");
        Press(fm, "cmdSendPrimary");
    });
    action("mnuSeshnUtes")->trigger();
    EXPECT_FALSE(window->link().isOpen());

    const std::vector<std::string> paths{albumFile("Calm.LM2"), albumFile("Focus.LM2")};
    EXPECT_EQ(ReadAlbum(albumFile("Mine.LA2")).paths, paths);
    EXPECT_EQ(receivedHex(), expectedUpload(paths, UploadTarget::Primary));
}

}  // namespace
}  // namespace lumetra::test

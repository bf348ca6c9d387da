// SPDX-License-Identifier: GPL-3.0-or-later
// The file manager window: its lists, clicks, keys and the way it ends.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/ui/file_manager.h"
#include "support/scripted_message_boxes.h"

namespace lumetra {
namespace {

// A failed open records a fatal failure, but that only returns from Touch, not from the caller.
void Touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// The row texts of a list, top to bottom.
QStringList Items(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// Builds a temporary folder holding four files with different extensions and sub/e.LM2. That
// folder is also set as lastFolder, so each window starts there.
class FileManagerTest : public ::testing::Test {
protected:
    FileManagerTest() {
        for (const char* name : {"a.LM2", "b.lm2", "c.snd", "d.txt"}) Touch(dir.filePath(name));
        QDir(dir.path()).mkdir("sub");
        Touch(dir.filePath("sub/e.LM2"));
        lastFolder = dir.path();
    }
    // Runs the window in `mode`, doing `steps` once it shows; returns what run() returned.
    bool run(const FileManagerMode& mode, std::function<void(FileManager&)> steps) {
        // The zero-delay timer fires once run() has shown the window and its event loop is going,
        // so steps act on the live window. The reject afterwards makes run() return even when
        // steps leave the window open.
        QTimer::singleShot(0, [&] {
            steps(window);
            if (window.isVisible()) window.reject();
        });
        // Each choice the window passes out is recorded. The value of accept tells the window
        // whether to take it, and false keeps it open.
        return window.run(mode, [this](const FileChoice& c) {
            chosen << c;
            return accept;
        });
    }
    // Looks up a child widget by object name; the result is nullptr when there is no such widget.
    template <typename T>
    T* find(const char* name) { return window.findChild<T*>(name); }

    QTemporaryDir dir;
    test::ScriptedMessageBoxes boxes;
    QString lastFolder;
    // Members are built in the order they are declared, so dir, boxes and lastFolder exist before
    // the window takes them. The window updates lastFolder, as the folder test checks.
    FileManager window{boxes, dir.path(), lastFolder};
    QList<FileChoice> chosen;
    bool accept = true;
    // Open mode: the title, the button text, the patterns separated by ';', and the extension
    // ".LM2" that a typed name without one receives.
    const FileManagerMode open{"Open session file", "Open", "*.LM2;*.snd", ".LM2", {}, false};
};

// Patterns match in any letter case, so b.lm2 is listed for *.LM2 while d.txt is not. The rename
// frame stays hidden in this mode.
TEST_F(FileManagerTest, ListsTheFilesOfEveryPatternInAnyLetterCase) {
    run(open, [&](FileManager&) {
        EXPECT_EQ(Items(find<QListWidget>("filFM")), (QStringList{"a.LM2", "b.lm2", "c.snd"}));
        EXPECT_TRUE(Items(find<QListWidget>("dirFM")).contains("sub"));
        EXPECT_EQ(find<QPushButton>("cmdFileOption")->text(), "Open");
        EXPECT_EQ(window.windowTitle(), "Open session file");
        EXPECT_FALSE(find<QWidget>("frmRename")->isVisible());
    });
}

// One click only fills the name box. Activation passes the file to the callback, which accepts it,
// so run() returns true. The choice carries the name, the extension, and the path joined to the
// folder.
TEST_F(FileManagerTest, AClickNamesTheFileAndADoubleClickActsOnIt) {
    EXPECT_TRUE(run(open, [&](FileManager&) {
        auto* files = find<QListWidget>("filFM");
        emit files->itemClicked(files->item(1));
        EXPECT_EQ(find<QLineEdit>("txtFM")->text(), "b.lm2");
        EXPECT_TRUE(chosen.isEmpty());
        emit files->itemActivated(files->item(2));
    }));
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0].name, "c.snd");
    EXPECT_EQ(chosen[0].extension, ".snd");
    EXPECT_EQ(chosen[0].path(), dir.filePath("c.snd"));
}

// Return in the name box acts like activation. The callback refuses, so the window stays open and
// run() returns false after the timer's reject. The typed name gets the mode's ".LM2".
TEST_F(FileManagerTest, EnterInANameBoxActsAndARefusalKeepsTheWindowOpen) {
    accept = false;
    EXPECT_FALSE(run(open, [&](FileManager&) {
        auto* name = find<QLineEdit>("txtFM");
        name->setText("typed");
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_TRUE(window.isVisible());
    }));
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0].name, "typed");
    EXPECT_EQ(chosen[0].extension, ".LM2");
}

// Activating a folder enters it and lists its files, with ".." first to go back up. On closing,
// the absolute folder is written to lastFolder, and the next run starts there.
TEST_F(FileManagerTest, FoldersAreEnteredAndRemembered) {
    run(open, [&](FileManager&) {
        auto* folders = find<QListWidget>("dirFM");
        emit folders->itemActivated(folders->findItems("sub", Qt::MatchExactly).first());
        EXPECT_EQ(Items(find<QListWidget>("filFM")), QStringList{"e.LM2"});
        EXPECT_EQ(folders->item(0)->text(), "..");
    });
    EXPECT_EQ(lastFolder, QDir(dir.filePath("sub")).absolutePath());
    // The next window starts where the last one was left.
    run(open, [&](FileManager&) { EXPECT_EQ(window.folder(), lastFolder); });
}

// The folder box shows the absolute path with native separators and follows any move. Return in it
// enters the typed folder. A folder that does not exist brings one message box, and the box goes
// back to the current folder.
TEST_F(FileManagerTest, TheFolderBoxShowsTheWholePathAndATypedPathIsEntered) {
    run(open, [&](FileManager&) {
        auto* path = find<QLineEdit>("txtFolder");
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->text(), QDir::toNativeSeparators(QDir(dir.path()).absolutePath()));
        auto* folders = find<QListWidget>("dirFM");
        emit folders->itemActivated(folders->findItems("sub", Qt::MatchExactly).first());
        EXPECT_EQ(path->text(), QDir::toNativeSeparators(QDir(dir.filePath("sub")).absolutePath()));
        path->setText(QDir::toNativeSeparators(dir.path()));
        QTest::keyClick(path, Qt::Key_Return);
        EXPECT_EQ(window.folder(), QDir(dir.path()).absolutePath());
        EXPECT_EQ(Items(find<QListWidget>("filFM")), (QStringList{"a.LM2", "b.lm2", "c.snd"}));
        // A folder that is not there is reported and the box shows where the window still is.
        path->setText(dir.filePath("nowhere"));
        QTest::keyClick(path, Qt::Key_Return);
        EXPECT_EQ(boxes.asked.size(), 1);
        EXPECT_EQ(path->text(), QDir::toNativeSeparators(QDir(dir.path()).absolutePath()));
    });
}

// Each entry stores its folder as item data, with the home folder first. The test emits activated
// itself because Qt sends that signal only for user choices, not for setCurrentIndex.
TEST_F(FileManagerTest, TheDriveListHoldsThePlacesAUserKeepsFiles) {
    run(open, [&](FileManager&) {
        auto* drives = find<QComboBox>("drvFM");
        QStringList places;
        for (int i = 0; i < drives->count(); ++i) places << drives->itemData(i).toString();
        EXPECT_EQ(places.value(0), QDir::homePath());
        EXPECT_TRUE(places.contains(QDir(dir.path()).absolutePath()));
        for (const char* system : {"/", "/proc", "/sys", "/run", "/dev"})
            EXPECT_FALSE(places.contains(system)) << system;
        // The folder shown is the one its place stands for.
        EXPECT_EQ(drives->currentData().toString(), QDir(dir.path()).absolutePath());
        drives->setCurrentIndex(0);
        emit drives->activated(0);
        EXPECT_EQ(window.folder(), QDir::homePath());
    });
}

// The label follows the pattern, and a mix of patterns falls back to "Selected File". Its buddy is
// the name box. Calling setPattern on an open window relabels it.
TEST_F(FileManagerTest, TheNameBoxIsLabelledByWhatItNames) {
    const struct {
        const char* pattern;
        const char* label;
    } cases[] = {{"*.LM2", "Selected Session"}, {"*.pdf", "PDF File"}, {"*.snd", "Selected Sound Table"},
                 {"*.LM2;*.snd", "Selected File"}};
    for (const auto& c : cases) {
        FileManagerMode mode = open;
        mode.pattern = c.pattern;
        run(mode, [&](FileManager&) {
            auto* label = find<QLabel>("lblName");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), c.label) << c.pattern;
            EXPECT_EQ(label->buddy(), find<QLineEdit>("txtFM"));
        });
    }
    run(open, [&](FileManager&) {
        window.setPattern("*.LA2");
        EXPECT_EQ(find<QLabel>("lblName")->text(), "Selected Album");
    });
}

TEST_F(FileManagerTest, CancelEndsTheWindowChoosingNothing) {
    // Cancel ends the window with run() returning false, and the callback is never called.
    EXPECT_FALSE(run(open, [&](FileManager&) { find<QPushButton>("cmdCancel")->click(); }));
    EXPECT_TRUE(chosen.isEmpty());
}

// When lastFolder no longer exists, the window opens in the folder passed to its constructor, here
// the temporary folder, and no message box is shown.
TEST_F(FileManagerTest, AFolderThatIsGoneFallsBackToTheHomeFolder) {
    lastFolder = dir.filePath("vanished");
    run(open, [&](FileManager&) { EXPECT_EQ(window.folder(), QDir(dir.path()).absolutePath()); });
    EXPECT_TRUE(boxes.asked.isEmpty());
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// A started main window in a fresh home folder, with helpers to drive it as a user would.
#pragma once

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ui/main_window.h"
#include "devicelink/qt/device_link.h"
#include "common/qt/fs_path.h"
#include "devicelink/ui/port_select_frame.h"
#include "file_manager_answer.h"
#include "scripted_message_boxes.h"
#include "session/ui/session_commands.h"

namespace lumetra::test {

class EditorWindowTest : public ::testing::Test {
protected:
    EditorWindowTest() {
        boxes.defaultAnswer = MessageAnswer::Ok;
        window = std::make_unique<MainWindow>(HomeFolder(dir.filePath("home")), boxes);
        EXPECT_TRUE(window->load());
        window->commands().lastFolder = dir.path();
        window->show();
        boxes.asked.clear();
    }
    template <typename T>
    T* find(const QString& name) { return window->findChild<T*>(name); }
    QAction* action(const char* name) { return find<QAction>(name); }
    QWidget* tool(int i) { return find<QWidget>(QStringLiteral("lblFakeToolBar(%1)").arg(i)); }
    // "Set Comm Port", and the wait while the frame examines the ports.
    void setCommPort() {
        action("mnuSetCommPort")->trigger();
        waitForPortDiscovery();
    }
    void waitForPortDiscovery() {
        if (auto* ports = find<PortSelectFrame>("fraSelctPort")) {
            EXPECT_TRUE(QTest::qWaitFor([ports] { return !ports->examining(); }));
        }
    }
    void typeField(int field, const QString& text) {
        auto* box = find<QLineEdit>(QStringLiteral("txtSegPram(%1)").arg(field));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    void newSession(const QString& count) {
        action("mnuNewFile")->trigger();
        auto* box = find<QLineEdit>("txtNumNewSegs");
        box->selectAll();
        QTest::keyClicks(box, count);
        find<QPushButton>("cmdNewSegs")->click();
    }
    // Utilities > View ADC Data, revealed as a user reveals it: the hidden key sequence typed
    // into a buffer field of the open session.
    void openAdcView() {
        QTest::keyClicks(find<QLineEdit>("txtSegPram(1)"), "KESTRAL");
        action("mnuViewADC")->trigger();
    }
    std::filesystem::path homeFile(const char* name) { return ToFsPath(dir.filePath("home/") + name); }
    std::filesystem::path file(const QString& name) { return ToFsPath(dir.filePath(name)); }
    // Opens a session of the test folder through File > Open File.
    void openFile(const QString& name) {
        AnswerFileManager(name);
        action("mnuOpenFile")->trigger();
    }
    // The upload the window started has ended, done or failed.
    void waitForUpload() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->link().tickState().upload.active; }, 60000));
    }
    // The port closes a few ticks after what was queued has left.
    bool portClosed() {
        return QTest::qWaitFor([&] { return !window->link().isOpen(); }, 5000);
    }
    // A click on the number cell of a table row (0 is the top row).
    void clickRow(int row) {
        QTest::mouseClick(find<QWidget>(QStringLiteral("lblGrid(%1)").arg(row * 16)), Qt::LeftButton);
    }

    QTemporaryDir dir;
    test::ScriptedMessageBoxes boxes;
    std::unique_ptr<MainWindow> window;
};

}  // namespace lumetra::test

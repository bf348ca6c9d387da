// SPDX-License-Identifier: GPL-3.0-or-later
// Every window and panel reads whole: no caption cut, no control on top of another, none
// outside its window. CTest runs this suite again with a larger system font and with the
// scale factors people use (see tests/CMakeLists.txt).
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "editor/ui/session_table.h"
#include "support/editor_window_fixture.h"
#include "support/layout_faults.h"

namespace lumetra {
namespace {

// Fixture over the editor window test; its helpers let pending events settle, run LayoutFaults on
// one widget and report every fault under a label that names what was shown.
class WindowFitTest : public test::EditorWindowTest {
protected:
    // On failure, prints the label and then each fault on its own indented line, so one run lists
    // every cut caption or overlap rather than only the first.
    void expectReadable(const QWidget* shown, const QString& what) {
        const QStringList faults = test::LayoutFaults(shown);
        EXPECT_TRUE(faults.isEmpty()) << what.toStdString() << ":\n  " << faults.join("\n  ").toStdString();
    }
    void expectMainWindowReadable(const QString& what) {
        // Handling an event can post more events, such as a layout request after a resize. The
        // second pass lets those settle before the geometry is measured.
        QApplication::processEvents();
        QApplication::processEvents();

        expectReadable(window.get(), what);
    }
    // Opens a window that runs its own event loop, checks it once it shows and closes it.
    void expectDialogReadable(const char* command) {
        // Stays false unless the timer finds a window. Without it, a command that opened nothing
        // would pass silently.
        bool seen = false;
        // A zero-delay timer fires at the next pass of an event loop. Here that is the loop the
        // command runs while its window is open, because trigger() below does not return until
        // that window closes.
        QTimer::singleShot(0, [&] {
            for (QWidget* shown : QApplication::topLevelWidgets()) {
                // Passes over the main window, hidden top-levels and open menus. The first other
                // visible top-level is taken to be the command's window.
                if (shown == window.get() || !shown->isVisible() || shown->inherits("QMenu")) continue;
                seen = true;
                expectReadable(shown, command);
                // Ends the window in the first way it allows: reject() for a QDialog, else its
                // cmdCancel button, else close(). This ends the command's loop so that trigger()
                // returns.
                if (auto* dialog = qobject_cast<QDialog*>(shown)) dialog->reject();
                else if (auto* cancel = shown->findChild<QPushButton*>("cmdCancel")) cancel->click();
                else shown->close();
                // Only one window is checked for each command.
                return;
            }
        });
        action(command)->trigger();
        EXPECT_TRUE(seen) << command << " showed no window";
    }
    // The file lists hold names as long as the sample files'.
    void addFilesOfEveryKind() {
        // The files are created empty. They only give the file dialogs one entry of each
        // extension, with names of these lengths.
        for (const char* name : {"Supplemental.LM2", "Biofeedback.LM2", "Supplemental.LA2", "Supplemental.lmo",
                                 "Supplemental.lqs", "Supplemental.snd", "Supplemental.s19"}) {
            QFile file(dir.filePath(name));
            // An ASSERT inside a void helper returns only from the helper, so the calling test
            // carries on.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    // Typing this word into the segment field brings out the tools the main window keeps hidden.
    void revealTools() { QTest::keyClicks(find<QLineEdit>("txtSegPram(1)"), "KESTRAL"); }
};

// Each step adds controls, so the same window is checked three times: empty, with a session of 20
// segments, and with the hidden tools shown.
TEST_F(WindowFitTest, MainWindowAtItsOpeningSize) {
    expectMainWindowReadable("empty main window");
    newSession("20");
    expectMainWindowReadable("main window with a session");
    revealTools();
    expectMainWindowReadable("main window with the hidden tools");
}

// A session shows the table rows of the settings; the rows a user sizes the window for are
// written back at exit and shown at the next start.
TEST_F(WindowFitTest, TableRowsFollowTheSettingsAndTheUser) {
    newSession("40");
    QApplication::processEvents();
    auto* table = window->findChild<SessionTable*>();
    ASSERT_NE(table, nullptr);
    // At its opening size the table shows the row count from the settings, which is 7 here.
    EXPECT_EQ(table->visibleRows(), window->config().window.visibleRows);
    EXPECT_EQ(table->visibleRows(), 7);
    expectMainWindowReadable("session at its opening size");

    // A window 120 pixels taller must give the table more rows than 7. That larger count is the
    // one the rest of the test expects to see kept.
    window->resize(window->width(), window->height() + 120);
    QApplication::processEvents();
    const int rows = table->visibleRows();
    EXPECT_GT(rows, 7);
    // A panel that opens or closes leaves the table its rows.
    revealTools();
    // Each view command is triggered twice, and the table must keep the same row count after every
    // trigger.
    for (const char* view : {"mnuViewCode", "mnuViewADC", "mnuViewCode", "mnuViewADC"}) {
        action(view)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(table->visibleRows(), rows) << view;
    }
    // Every message box raised while closing is answered No, so no box is left waiting for a user.
    boxes.defaultAnswer = MessageAnswer::No;
    window->close();
    // The first window is destroyed before the second one reads the same home folder, so the
    // second sees only what the first wrote when it closed.
    window.reset();

    window = std::make_unique<MainWindow>(HomeFolder(dir.filePath("home")), boxes);
    ASSERT_TRUE(window->load());
    window->show();
    // The rows the user sized the window for were written at exit and are read back here.
    EXPECT_EQ(window->config().window.visibleRows, rows);
    newSession("40");
    QApplication::processEvents();
    EXPECT_EQ(window->findChild<SessionTable*>()->visibleRows(), rows);
}

TEST_F(WindowFitTest, MainWindowPanels) {
    newSession("1600");  // four-digit segment numbers in the selection captions
    // With every segment selected, the selection captions show their widest numbers.
    action("mnuSlctAll")->trigger();
    revealTools();
    for (const char* view : {"mnuViewCode", "mnuViewADC", "mnuViewTimeline"}) {
        action(view)->trigger();
        expectMainWindowReadable(view);
    }
    for (const char* panel : {"mnuChangeTimerInt", "mnuSegRepeatDelay", "mnuSlctBndry", "mnuSendSupCmnds",
                              "mnuEditBFseg", "mnuWinProg", "mnuPrintSetup"}) {
        action(panel)->trigger();
        expectMainWindowReadable(panel);
    }
}

TEST_F(WindowFitTest, BiofeedbackAdditionalControls) {
    newSession("20");
    action("mnuEditBFseg")->trigger();
    // The click on the label must reveal the additional controls. If the frame stayed hidden, the
    // layout check would pass on nothing, so the test stops there.
    QTest::mouseClick(find<QWidget>("lblAdjBFbits"), Qt::LeftButton);
    ASSERT_TRUE(find<QWidget>("fraAdjBFbits")->isVisible());
    expectMainWindowReadable("additional controls");
}

TEST_F(WindowFitTest, PortSelection) {
    bool seen = false;
    // Returns without setting seen if the port selection's Okay button is not showing yet, which
    // makes the final EXPECT fail.
    QTimer::singleShot(0, [&] {
        auto* okay = find<QPushButton>("cmdSelctPortOkay");
        if (!okay || !okay->isVisible()) return;
        seen = true;
        expectReadable(window.get(), "port selection");
        okay->click();
    });
    setCommPort();
    EXPECT_TRUE(seen);
}

// Opening and importing are checked before any session exists. The other commands are checked with
// a session open and the tools shown.
TEST_F(WindowFitTest, Dialogs) {
    addFilesOfEveryKind();
    expectDialogReadable("mnuOpenFile");
    expectDialogReadable("mnuImportSeshn");
    newSession("20");
    revealTools();
    for (const char* command : {"mnuExportSeshn", "mnuSeshnUtes", "mnuSeshnIncFile", "mnuUpLoadData",
                                "mnuConvFormat", "mnuConvrtSX", "mnuSndTable", "mnuEditRndmPrefs",
                                "mnuHelpAbout", "mnuExportTimeline"})
        expectDialogReadable(command);
}

TEST_F(WindowFitTest, CheckSessionAndItsThresholds) {
    newSession("20");
    action("mnuCheckSession")->trigger();
    QApplication::processEvents();
    // The check window is found after processEvents, while trigger() has already returned. It
    // stays open here and is checked in place.
    auto* check = find<QDialog>("frmCheckSession");
    ASSERT_NE(check, nullptr);
    expectReadable(check, "Check Session");
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* thresholds = find<QDialog>("frmCheckThresholds");
        ASSERT_NE(thresholds, nullptr);
        seen = true;
        expectReadable(thresholds, "Check Thresholds");
        thresholds->reject();
    });
    // The click returns only after the thresholds window closes. The timer set above checks that
    // window and rejects it before then.
    check->findChild<QPushButton*>("cmdThresholds")->click();
    EXPECT_TRUE(seen);
}

TEST_F(WindowFitTest, SessionManagerWithAnAlbumOpen) {
    addFilesOfEveryKind();
    bool seen = false;
    // The callback is handed over before mnuSeshnUtes runs and is expected to run inside the
    // session manager that command opens. seen shows whether it did.
    test::WorkInFileManager([&](FileManager& fm) {
        fm.findChild<QLineEdit*>("txtFM")->setText("Samples.LA2");
        // Clicking the option with a new album name open lays out the album's controls that are
        // checked next.
        fm.findChild<QPushButton*>("cmdFileOption")->click();  // a new album
        QApplication::processEvents();
        seen = true;
        expectReadable(&fm, "session manager with an album");
    });
    action("mnuSeshnUtes")->trigger();
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace lumetra

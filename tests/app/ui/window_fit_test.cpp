// The main window reads whole at its opening size: no caption cut, no control on top of
// another, none outside the window, with and without a session and the hidden tools.
#include <QApplication>
#include <gtest/gtest.h>

#include "support/editor_window_fixture.h"
#include "support/layout_faults.h"

namespace lumetra {
namespace {

class WindowFitTest : public test::EditorWindowTest {
protected:
    void expectReadable(const char* what) {
        QApplication::processEvents();
        const QStringList faults = test::LayoutFaults(window.get());
        EXPECT_TRUE(faults.isEmpty()) << what << ":\n  " << faults.join("\n  ").toStdString();
    }
};

TEST_F(WindowFitTest, MainWindowAtItsOpeningSize) {
    expectReadable("empty main window");
    newSession("20");
    expectReadable("main window with a session");
    QTest::keyClicks(find<QLineEdit>("txtSegPram(1)"), "KESTRAL");
    expectReadable("main window with the hidden tools");
}

}  // namespace
}  // namespace lumetra

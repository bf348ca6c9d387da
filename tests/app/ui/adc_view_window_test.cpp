// The ADC data view in the main window: it can always be closed, and it keeps to its rows.
#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QTest>

#include "support/editor_window_fixture.h"

namespace lumetra::test {
namespace {

using AdcViewWindowTest = EditorWindowTest;

TEST_F(AdcViewWindowTest, ShownAgainAfterARestartItCanBeClosed) {
    newSession("3");
    QTest::keyClicks(find<QLineEdit>("txtSegPram(1)"), "KESTRAL");
    action("mnuViewADC")->trigger();
    ASSERT_TRUE(find<QWidget>("fraADCdata")->isVisible());
    window->close();
    window.reset();

    // The view comes back with the first tick, without the hidden key sequence.
    SegEditWindow again(HomeFolder(dir.filePath("home")), boxes);
    ASSERT_TRUE(again.load());
    again.show();
    auto* frame = again.findChild<QWidget*>("fraADCdata");
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->isVisible(); }, 3000));
    auto* menuItem = again.findChild<QAction*>("mnuViewADC");
    EXPECT_TRUE(menuItem->isVisible());
    EXPECT_TRUE(menuItem->isChecked());

    auto* close = again.findChild<QPushButton*>("cmdCloseADC");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), "Close");
    close->click();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(menuItem->isChecked());
    EXPECT_FALSE(again.config().ViewADC);
    // And the menu item shows it again.
    menuItem->trigger();
    EXPECT_TRUE(frame->isVisible());
    again.close();
}

TEST_F(AdcViewWindowTest, BufferCodesShownAgainAfterARestartCanBeClosedFromTheMenu) {
    newSession("3");
    QTest::keyClicks(find<QLineEdit>("txtSegPram(1)"), "KESTRAL");
    action("mnuViewCode")->trigger();
    ASSERT_TRUE(find<QWidget>("fraBfrCodeVal")->isVisible());
    window->close();
    window.reset();

    SegEditWindow again(HomeFolder(dir.filePath("home")), boxes);
    ASSERT_TRUE(again.load());
    again.show();
    auto* menuItem = again.findChild<QAction*>("mnuViewCode");
    ASSERT_TRUE(QTest::qWaitFor([&] { return menuItem->isChecked(); }, 3000));
    EXPECT_TRUE(menuItem->isVisible());
    menuItem->trigger();
    EXPECT_FALSE(again.config().ViewCode);
    EXPECT_TRUE(again.findChild<QWidget*>("fraBfrCodeVal")->isHidden());
    again.close();
}

TEST_F(AdcViewWindowTest, WithNoSessionOpenItKeepsToItsRows) {
    // The window keeps the height the closed session's table gave it.
    newSession("3");
    boxes.answers = {MessageAnswer::No};
    action("mnuCloseFile")->trigger();
    ASSERT_FALSE(window->session().isOpen());
    action("mnuViewADC")->trigger();
    auto* frame = find<QWidget>("fraADCdata");
    ASSERT_TRUE(frame->isVisible());
    QApplication::sendPostedEvents();
    window->centralWidget()->layout()->activate();
    // The window has room to spare: the view does not take it.
    EXPECT_GT(window->centralWidget()->height(), 2 * frame->sizeHint().height());
    EXPECT_EQ(frame->height(), frame->sizeHint().height());
    auto* input = find<QWidget>("ADCInput(0)");
    EXPECT_LE(input->height(), input->sizeHint().height());
}

}  // namespace
}  // namespace lumetra::test

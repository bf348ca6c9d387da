// SPDX-License-Identifier: GPL-3.0-or-later
// The ADC data view in the main window: it can always be closed, and it keeps to its rows.
#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QTest>

#include "support/editor_window_fixture.h"

namespace lumetra::test {
namespace {

class AdcViewWindowTest : public EditorWindowTest {
protected:
    // Shows a view revealed by the hidden key sequence, leaves, and starts again.
    std::unique_ptr<MainWindow> restartWithViewShown(const char* menuItem, const char* view) {
        newSession("3");
        QTest::keyClicks(find<QLineEdit>("txtSegPram(1)"), "KESTRAL");
        action(menuItem)->trigger();
        EXPECT_TRUE(find<QWidget>(view)->isVisible());
        window->close();
        window.reset();
        auto again = std::make_unique<MainWindow>(HomeFolder(dir.filePath("home")), boxes);
        EXPECT_TRUE(again->load());
        again->show();
        return again;
    }
};

TEST_F(AdcViewWindowTest, ShownAgainAfterARestartItCanBeClosed) {
    // The view comes back with the first tick, without the hidden key sequence.
    auto again = restartWithViewShown("mnuViewADC", "fraADCdata");
    QWidget* frame = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            frame = again->findChild<QWidget*>("fraADCdata");
            return frame && frame->isVisible();
        },
        3000));
    auto* menuItem = again->findChild<QAction*>("mnuViewADC");
    EXPECT_TRUE(menuItem->isVisible());
    EXPECT_TRUE(menuItem->isChecked());

    auto* close = again->findChild<QPushButton*>("cmdCloseADC");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), "Close");
    close->click();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(menuItem->isChecked());
    EXPECT_FALSE(again->config().link.viewSensorData);
    // And the menu item shows it again->
    menuItem->trigger();
    EXPECT_TRUE(frame->isVisible());
    again->close();
}

TEST_F(AdcViewWindowTest, BufferCodesShownAgainAfterARestartCanBeClosedFromTheMenu) {
    auto again = restartWithViewShown("mnuViewCode", "fraBfrCodeVal");
    auto* menuItem = again->findChild<QAction*>("mnuViewCode");
    ASSERT_TRUE(QTest::qWaitFor([&] { return menuItem->isChecked(); }, 3000));
    EXPECT_TRUE(menuItem->isVisible());
    menuItem->trigger();
    EXPECT_FALSE(again->config().window.viewBufferCode);
    EXPECT_TRUE(again->findChild<QWidget*>("fraBfrCodeVal")->isHidden());
    again->close();
}

TEST_F(AdcViewWindowTest, TabGoesThroughTheViewBetweenThePanelsAboveAndTheRunControls) {
    newSession("3");  // the new-session panel is made by now
    openAdcView();
    const auto field = [](QWidget* w, QWidget* (QWidget::*step)() const) {
        do w = (w->*step)();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    QWidget* before = field(find<QWidget>("chkSendKV2Lmtr"), &QWidget::previousInFocusChain);
    QWidget* after = field(find<QWidget>("cmdCloseADC"), &QWidget::nextInFocusChain);
    EXPECT_TRUE(find<QWidget>("fraOpenNew")->isAncestorOf(before))
        << before->objectName().toStdString();
    EXPECT_TRUE(find<QWidget>("fraRunControls")->isAncestorOf(after))
        << after->objectName().toStdString();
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

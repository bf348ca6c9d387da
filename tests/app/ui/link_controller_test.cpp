// SPDX-License-Identifier: GPL-3.0-or-later
// The link's controller without the main window: commands locked while the port is open,
// the word when the device goes away, the transfer rate and the ADC data view.
#include "app/ui/link_controller.h"

#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include "devicelink/qt/device_link.h"
#include "app/core/config_file.h"
#include "support/fake_serial_port.h"
#include "support/scripted_message_boxes.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

// The main tick with nothing but the link's pump, so that a closing port counts its ticks.
class PumpOnly : public TickDuties {
public:
    explicit PumpOnly(DeviceLink& link) : link_(link) {}
    void pump() override { link_.tick(); }

private:
    DeviceLink& link_;
};

class LinkControllerTest : public ::testing::Test {
protected:
    LinkControllerTest()
        : column(new QWidget(&window)),
          port(new FakeSerialPort),
          links(HomeFolder(QString::fromStdString(home.path().string())), config.link, boxes,
                {&window, column,
                 [this](QWidget* view) {
                     ++sensorViewsPlaced;
                     view->setParent(column);
                 },
                 [this](const std::function<void()>& change) {
                     ++rowsKept;
                     change();
                 }},
                port) {
        links.lockWhilePortOpen({&setPort, &upload});
    }

    bool commandsEnabled() const { return setPort.isEnabled() && upload.isEnabled(); }
    bool commandsDisabled() const { return !setPort.isEnabled() && !upload.isEnabled(); }
    void tick(int n) {
        PumpOnly duties(links.link());
        for (int i = 0; i < n; ++i) RunTick(links.link().tickState(), duties, 10);
    }

    testing::TempFolder home;
    AppConfig config = BuiltInConfig('.');
    test::ScriptedMessageBoxes boxes;
    QWidget window;
    QWidget* column;
    FakeSerialPort* port;  // the link's
    int sensorViewsPlaced = 0;
    int rowsKept = 0;
    LinkController links;
    QAction setPort{"Set Comm Port"};
    QAction upload{"UpLoad Code to Lumetra"};
};

TEST_F(LinkControllerTest, PortCommandsAreLockedFromOpeningUntilThePortHasClosed) {
    DeviceLink& link = links.link();
    link.openPort();
    ASSERT_TRUE(link.isOpen());
    EXPECT_TRUE(commandsDisabled());

    // Closing lets the line drain and waits its ticks: the commands stay locked meanwhile.
    link.closePort();
    tick(3);
    EXPECT_TRUE(link.isOpen());
    EXPECT_TRUE(commandsDisabled());
    tick(20);
    EXPECT_FALSE(link.isOpen());
    EXPECT_TRUE(commandsEnabled());

    link.openPort();
    EXPECT_TRUE(commandsDisabled());
    link.closePortNow();
    EXPECT_TRUE(commandsEnabled());
}

TEST_F(LinkControllerTest, ALostDeviceUnlocksTheCommandsAndIsToldOnceAfterTheUsersStopped) {
    QList<int> questionsAtSignal;
    QObject::connect(&links, &LinkController::deviceLost,
                     [&] { questionsAtSignal << int(boxes.asked.size()); });
    links.link().openPort();
    port->injectError(SerialPortError::DeviceGone);

    EXPECT_TRUE(commandsEnabled());
    EXPECT_EQ(questionsAtSignal, QList<int>{0});  // signalled before the user is asked
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_EQ(boxes.asked[0].title, "ERROR!");
    EXPECT_EQ(boxes.asked[0].lines[0], "The Lumetra's serial port has gone away; the port is closed.");
}

TEST_F(LinkControllerTest, TheTransferRatePacesTheTickAndIsKept) {
    QSignalSpy chosen(&links, &LinkController::tickIntervalChosen);
    links.askTransferRate();
    auto* slider = column->findChild<QSlider*>("sldrXferSpeed");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->value(), config.link.transferRate);
    slider->setValue(4);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].toInt(), 40);
    EXPECT_EQ(config.link.transferRate, 4);
}

TEST_F(LinkControllerTest, TheSensorViewFollowsItsActionAndItsOwnCloseButton) {
    QAction view("View ADC Data");
    view.setCheckable(true);
    view.setVisible(false);
    links.setSensorViewAction(&view);
    EXPECT_FALSE(links.sensorViewShown());
    EXPECT_EQ(sensorViewsPlaced, 0);  // made when first shown

    view.setChecked(true);
    EXPECT_TRUE(links.sensorViewShown());
    EXPECT_TRUE(config.link.viewSensorData);
    EXPECT_EQ(sensorViewsPlaced, 1);
    EXPECT_GT(rowsKept, 0);

    auto* close = column->findChild<QPushButton*>("cmdCloseADC");
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_FALSE(view.isChecked());
    EXPECT_FALSE(links.sensorViewShown());
    EXPECT_FALSE(config.link.viewSensorData);

    // Left open at the last exit: back at start, with its menu item though that was hidden.
    config.link.viewSensorData = true;
    links.restoreSensorView();
    EXPECT_TRUE(view.isChecked());
    EXPECT_TRUE(view.isVisible());
    EXPECT_TRUE(links.sensorViewShown());
    EXPECT_EQ(sensorViewsPlaced, 1);
}

}  // namespace
}  // namespace lumetra

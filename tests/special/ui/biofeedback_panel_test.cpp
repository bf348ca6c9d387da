// SPDX-License-Identifier: GPL-3.0-or-later
// The biofeedback segment editor against a session file and the in-memory port.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "devicelink/core/live_messages.h"
#include "devicelink/core/tick_duties.h"
#include "devicelink/qt/device_link.h"
#include "editor/ui/segment_buffer.h"
#include "editor/ui/session_table.h"
#include "editor/ui/structure_editor.h"
#include "session/core/segment_coding.h"
#include "session/core/session_document.h"
#include "special/core/special_defaults.h"
#include "special/ui/biofeedback_panel.h"
#include "support/editor_parts.h"
#include "support/fake_serial_port.h"
#include "support/scripted_message_boxes.h"
#include "support/tab_order_names.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

using testing::TempFolder;

// Timer1 with nothing but the link's pump, so that closing the port can count its ticks.
class PumpTicks : public TickDuties {
public:
    // A 1 ms timer calls RunTick on the link's tick state with this object as its duties, so each
    // tick reads the link's queue and pumps it.
    explicit PumpTicks(DeviceLink& link) : link_(link) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { RunTick(link_.tickState(), *this, 10); });
        timer_.start(1);
    }
    // The queue count and the pump both go straight to the link.
    int queueCount() const override { return link_.queueCount(); }
    void pump() override { link_.tick(); }

private:
    // Held by reference: in the fixture ticks is declared after link, so it is destroyed first and
    // its timer stops before the link goes.
    DeviceLink& link_;
    QTimer timer_;
};

std::vector<SegmentRecord> Segments(int count) {
    // count default segments built with '.', then recoded together, as is done whenever these
    // tests change records.
    std::vector<SegmentRecord> records(static_cast<std::size_t>(count), DefaultSegment('.'));
    RecodeSession(records);
    return records;
}

// What left on the line besides the live-link end messages, cut into 17-byte messages.
QList<QByteArray> ParameterMessages(QByteArray sent) {
    const MessageBytes end = EndLiveControlMessage();
    // Every copy of the end message is removed before splitting, so only parameter messages stay;
    // a tail under 17 bytes would become a short last chunk.
    sent.replace(QByteArray(reinterpret_cast<const char*>(end.data()), qsizetype(end.size())), QByteArray());
    QList<QByteArray> messages;
    for (qsizetype at = 0; at < sent.size(); at += 17) messages << sent.mid(at, 17);
    return messages;
}

class BiofeedbackPanelTest : public ::testing::Test, protected testing::EditorParts {
protected:
    // Each report's two strings are kept joined by a bar.
    BiofeedbackPanelTest() {
        QObject::connect(&panel, &BiofeedbackPanel::reported,
                         [this](const QString& c, const QString& m) { reports << c + "|" + m; });
    }

    void openSession(std::vector<SegmentRecord> records) {
        // Writes the records to Relax.LM2 in the home folder, opens it, and points the buffer and
        // the session table at it.
        WriteSession(home / "Relax.LM2", records);
        session.open(home / "Relax.LM2");
        buffer.setSession(&session, '.');
        table.showSession(RecordsOf(session), "Relax.LM2", '.');
    }
    void makeCurrent(int record) {
        // Reloads the table with this record current and selected alone.
        table.reloadSession(RecordsOf(session), record, {record, record});
    }
    void click(const char* name) {
        auto* label = panel.findChild<QLabel*>(name);
        // Labels have no click, so a left press at (1, 1) is sent to the label along with its
        // global position.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), label->mapToGlobal(QPointF(1, 1)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(label, &press);
    }
    void press(const char* name) { panel.findChild<QPushButton*>(name)->click(); }
    // Start of LFO #1 at 12.5 Hz and the sensor of row 0 "EDR 1".
    void editFirstRow() {
        click("LblKVParm(0)");
        // The slider value 125 shows as 12.5.
        panel.findChild<QSlider*>("sldrKVctrl")->setValue(125);
        click("lblKVctrl3(0)");
        // Row 1 of the sensor list.
        panel.findChild<QListWidget*>("lstKVctrl")->setCurrentRow(1);
    }
    std::vector<SegmentRecord> file() { return ReadSession(home / "Relax.LM2"); }

    // The link is built on this port; the test keeps the pointer to check opening, closing and the
    // bytes sent.
    FakeSerialPort* port = new FakeSerialPort;
    // Member order matters: port, link, ticks, then the panel that uses the link.
    DeviceLink link{port, [] { return QStringLiteral("fake0"); }};
    PumpTicks ticks{link};
    // The panel writes back into these defaults when chkUpBFSeg is checked.
    BiofeedbackBlock defaults{};
    // session, table and structure come from EditorParts, which is built before these members.
    BiofeedbackPanel panel{session, table, structure, link, boxes, defaults, '.'};
    QStringList reports;
};

TEST_F(BiofeedbackPanelTest, SendingFromAClosedPortSendsThePairAndClosesAgain) {
    // openFor(0) succeeds with no session open.
    ASSERT_TRUE(panel.openFor(0));
    editFirstRow();
    press("cmdSend2Lmtr");
    // The send is queued and pumped by the timer, so the test waits for the port to close again;
    // it was opened once for this send.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !port->isOpen(); }));
    EXPECT_EQ(port->openCount(), 1);
    const QList<QByteArray> messages = ParameterMessages(port->sent());
    ASSERT_EQ(messages.size(), 2);
    // The pair goes as two 17-byte messages, 0x2D then 0x2B in byte 2.
    EXPECT_EQ(std::uint8_t(messages[0][2]), 0x2D);
    EXPECT_EQ(std::uint8_t(messages[1][2]), 0x2B);
    EXPECT_EQ(std::uint8_t(messages[0][3 + 1]), 62);  // byte 1: LFO #1 start 12.5 Hz
}

TEST_F(BiofeedbackPanelTest, SendingOnAnOpenPortKeepsItOpenAndKeepsDefaultsWhenAsked) {
    // The port is opened at live speed before sending.
    link.setLinkSpeed(kLiveLinkSpeed);
    link.openPort();
    ASSERT_TRUE(panel.openFor(0));
    editFirstRow();
    panel.findChild<QCheckBox*>("chkUpBFSeg")->setChecked(true);
    // The timer pumps the send; events run until the link's queue drains, since the port stays
    // open and gives no other sign of the end.
    press("cmdSend2Lmtr");
    while (link.queueCount() > 0) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_TRUE(port->isOpen());
    const QList<QByteArray> messages = ParameterMessages(port->sent());
    ASSERT_EQ(messages.size(), 2);
    // With chkUpBFSeg checked, the second message carries 0x2E instead of 0x2B and the defaults
    // take the encoded settings.
    EXPECT_EQ(std::uint8_t(messages[1][2]), 0x2E);
    EXPECT_EQ(defaults, EncodeBiofeedback(panel.settings()));
    // Reopening on 0 shows the stored defaults, 12.5 for LFO #1.
    ASSERT_TRUE(panel.openFor(0));
    EXPECT_EQ(panel.findChild<QLabel*>("LblKVParm(0)")->text(), "12.5");
}

TEST_F(BiofeedbackPanelTest, InsertingPutsThePairBeforeTheCurrentSegment) {
    openSession(Segments(3));
    // With segment 2 current, the pair is written as records[1] and records[2], ahead of the
    // record that was records[1].
    makeCurrent(2);
    ASSERT_TRUE(panel.openFor(2));
    EXPECT_EQ(panel.findChild<QPushButton*>("cmdInsertInSes")->text(), "Insert into Session Table");
    editFirstRow();
    press("cmdInsertInSes");
    const std::vector<SegmentRecord> records = file();
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[1].kind(), SegmentKind::Biofeedback1);
    EXPECT_EQ(records[2].kind(), SegmentKind::Biofeedback2);
    EXPECT_EQ(records[1].segTimeText(), "BF Seg1");
    EXPECT_EQ(records[2].segTimeText(), "BF Seg2");
    // The pair's records are labelled BF Seg1 and BF Seg2 and carry the edited 12.5 Hz start.
    EXPECT_FLOAT_EQ(records[1].Ch1FreqStart, 12.5f);
    // Inserting hides the panel.
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(BiofeedbackPanelTest, InsertingInFrontOfASecondPairIsRefused) {
    openSession(Segments(3));
    makeCurrent(2);
    ASSERT_TRUE(panel.openFor(2));
    press("cmdInsertInSes");
    makeCurrent(2);  // the new pair's first record
    ASSERT_TRUE(panel.openFor(4));  // a regular segment: a new pair
    // The new pair would sit right before the pair just inserted, so it is refused with an error
    // box and the file keeps five records.
    press("cmdInsertInSes");
    EXPECT_EQ(file().size(), 5u);
    ASSERT_FALSE(boxes.asked.isEmpty());
    EXPECT_EQ(boxes.asked.last().title, "Insertion error (2)!");
}

TEST_F(BiofeedbackPanelTest, OpeningOnTheSecondRecordLoadsThePairAndUpdatesIt) {
    std::vector<SegmentRecord> records = Segments(4);
    BiofeedbackSettings stored;
    stored[BiofeedbackFunction::Pitch] = {4, 200, 400};
    // The stored pair becomes records[1] and records[2], and the session is recoded after the
    // swap.
    std::tie(records[1], records[2]) = BiofeedbackRecords(stored, 2);
    RecodeSession(records);
    openSession(records);
    // Opening on the pair's second record shows the whole pair, numbered by its first record, and
    // turns the button to Update.
    ASSERT_TRUE(panel.openFor(3));
    EXPECT_EQ(panel.findChild<QPushButton*>("cmdInsertInSes")->text(), "Update Session Table");
    EXPECT_EQ(panel.findChild<QLabel*>("lblSgNm")->text(), "2");
    EXPECT_EQ(panel.findChild<QLabel*>("lblKVctrl3(4)")->text(), "Temp 2");
    EXPECT_EQ(panel.findChild<QLabel*>("LblKVParm(12)")->text(), "400");
    // Loading alone does not mark the session changed.
    EXPECT_FALSE(session.dataChanged());
    editFirstRow();
    // applyPendingUpdate rewrites the pair in place: still four records, the first with the LFO
    // byte as in the send test, the second with the sensor in its low nibble.
    panel.applyPendingUpdate();
    const std::vector<SegmentRecord> after = file();
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[1].deviceCode()[1], 62);
    EXPECT_EQ(after[2].deviceCode()[1] & 0x0F, 1);  // byte 13: row 0 "EDR 1"
    EXPECT_TRUE(session.dataChanged());
    EXPECT_FALSE(panel.isVisible());
}

// Without a mouse: Tab goes along each function's row, and Space or Enter on a value picks
// it and puts the keyboard in the field that edits it.
TEST_F(BiofeedbackPanelTest, TheKeyboardPicksAndEditsValuesSensorsAndSensitivities) {
    ASSERT_TRUE(panel.openFor(0));
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    const std::string order = test::TabOrderIn(&panel);
    // Tab order starts along function 0's row and runs from the last sensor label into the
    // sensitivity labels.
    EXPECT_EQ(order.rfind("LblKVParm(0) LblKVParm(8) lblKVctrl3(0) LblKVParm(1) ", 0), 0u) << order;
    EXPECT_NE(order.find("lblKVctrl3(7) lblSenstive(0) lblSenstive(1) "), std::string::npos) << order;

    auto* value = panel.findChild<QLabel*>("LblKVParm(0)");
    value->setFocus(Qt::TabFocusReason);
    // A focused value label is highlighted until Space hands the keyboard to txtBFVals.
    EXPECT_EQ(value->backgroundRole(), QPalette::Highlight);
    QTest::keyClick(value, Qt::Key_Space);
    auto* field = panel.findChild<QLineEdit*>("txtBFVals");
    ASSERT_TRUE(field->hasFocus());
    EXPECT_EQ(value->backgroundRole(), QPalette::Window);
    QTest::keyClicks(field, "12.5");  // over the shown value, which the focus selected
    QTest::keyClick(field, Qt::Key_Return);
    // Return applies the typed value to the label.
    EXPECT_EQ(value->text(), "12.5");

    auto* sensor = panel.findChild<QLabel*>("lblKVctrl3(0)");
    sensor->setFocus(Qt::TabFocusReason);
    // Return on a sensor label focuses the list, and moving in the list renames the label.
    QTest::keyClick(sensor, Qt::Key_Return);
    auto* list = panel.findChild<QListWidget*>("lstKVctrl");
    ASSERT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(sensor->text(), list->currentItem()->text());

    auto* sensitivity = panel.findChild<QLabel*>("lblSenstive(0)");
    const QString before = sensitivity->text();
    sensitivity->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sensitivity, Qt::Key_Enter);
    auto* slider = panel.findChild<QSlider*>("HsldrSenstv");
    ASSERT_TRUE(slider->hasFocus());
    // One arrow step, in whichever direction stays in range, changes the sensitivity text.
    QTest::keyClick(slider, slider->value() > 0 ? Qt::Key_Left : Qt::Key_Right);
    EXPECT_NE(sensitivity->text(), before);
}

// The sensor list, the value box and the sensitivity slider show nothing of the segment
// edited before: they fill in when a row of the segment now open is chosen.
TEST_F(BiofeedbackPanelTest, ReopeningShowsNothingOfTheSegmentEditedBefore) {
    std::vector<SegmentRecord> records = Segments(4);
    BiofeedbackSettings first, second;
    first.rows[0] = {3, 40, 60};
    first.sensitivityCodes[0] = 9;
    second.rows[0] = {5, 50, 70};
    second.sensitivityCodes[0] = 2;
    // Pairs start at records[0] and records[2], segments 1 and 3, each with its own sensor and
    // sensitivity for row 0.
    std::tie(records[0], records[1]) = BiofeedbackRecords(first, 1);
    std::tie(records[2], records[3]) = BiofeedbackRecords(second, 3);
    RecodeSession(records);
    openSession(records);
    auto* sensors = panel.findChild<QListWidget*>("lstKVctrl");
    auto* valueText = panel.findChild<QLineEdit*>("txtBFVals");
    auto* valueSlider = panel.findChild<QSlider*>("sldrKVctrl");
    auto* sensitivity = panel.findChild<QSlider*>("HsldrSenstv");

    ASSERT_TRUE(panel.openFor(1));
    click("lblKVctrl3(0)");
    // The first pair's row 0 fills the list, the value box and the slider.
    EXPECT_EQ(sensors->currentRow(), 3);
    click("LblKVParm(0)");
    EXPECT_FALSE(valueText->text().isEmpty());
    click("lblSenstive(0)");
    EXPECT_EQ(sensitivity->value(), 9);
    press("Command1");

    ASSERT_TRUE(panel.openFor(3));
    EXPECT_EQ(panel.findChild<QLabel*>("lblSgNm")->text(), "3");
    // On the second pair nothing is chosen yet: no list row, empty disabled box, sliders at their
    // minimum.
    EXPECT_EQ(sensors->currentRow(), -1);
    EXPECT_FALSE(sensors->isEnabled());
    EXPECT_EQ(valueText->text(), "");
    EXPECT_FALSE(valueText->isEnabled());
    EXPECT_EQ(valueSlider->value(), valueSlider->minimum());
    EXPECT_EQ(sensitivity->value(), sensitivity->minimum());
    EXPECT_FALSE(sensitivity->isEnabled());
    // Choosing a row shows what this segment holds.
    click("lblKVctrl3(0)");
    EXPECT_EQ(sensors->currentRow(), 5);
    click("lblSenstive(0)");
    EXPECT_EQ(sensitivity->value(), 2);
}

TEST_F(BiofeedbackPanelTest, ABrokenPairIsRefused) {
    std::vector<SegmentRecord> records = Segments(3);
    records[1].KindFlags = 0x40;  // a second record after a regular one
    openSession(records);
    // Opening the broken pair is refused before the panel shows, with one box that names
    // Biofeedback.
    EXPECT_FALSE(panel.openFor(2));
    EXPECT_FALSE(panel.isVisible());
    ASSERT_EQ(boxes.asked.size(), 1);
    EXPECT_TRUE(boxes.asked[0].text().contains("Biofeedback"));
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The supplemental command editor on a real session file, a table, the structure editor and
// a link over the in-memory port.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "devicelink/core/live_messages.h"
#include "devicelink/qt/device_link.h"
#include "editor/ui/segment_buffer.h"
#include "editor/ui/structure_editor.h"
#include "session/core/session_document.h"
#include "session/core/supplemental_block.h"
#include "special/core/special_defaults.h"
#include "special/ui/supplemental_panel.h"
#include "support/editor_parts.h"
#include "support/fake_serial_port.h"
#include "support/session_table_fixture.h"

namespace lumetra {
namespace {

using testing::Segments;

// Copies the message into a QByteArray so it can be compared with, or appended to, what the port
// sent.
QByteArray Bytes(const MessageBytes& message) {
    return QByteArray(reinterpret_cast<const char*>(message.data()), qsizetype(message.size()));
}

// Every value away from the built-in defaults.
SupplementalSettings StoredSettings() {
    SupplementalSettings s;
    // Six flags, one per parameter. Flag 4 is false, which the update test relies on when it turns
    // it on.
    s.active = {true, false, true, true, false, true};
    s[SupplementalParameter::Lfo1] = 783;
    s[SupplementalParameter::Lfo2] = 1000;
    s[SupplementalParameter::Pitch] = 2732;
    s[SupplementalParameter::Volume] = 200;
    s[SupplementalParameter::Brightness] = 17;
    s[SupplementalParameter::Ratio] = 4;
    s.monoColourAllowed = true;
    return s;
}

// Three regular segments with a supplemental one at `at` (0 for none).
std::vector<SegmentRecord> SessionWithSupplemental(int at) {
    std::vector<SegmentRecord> records = Segments(3);
    // `at` counts from 1, so the record goes in at index at - 1. For example, at = 2 gives
    // regular, supplemental, regular, regular, and the supplemental record is segment 2.
    if (at > 0)
        records.insert(records.begin() + (at - 1), SupplementalRecord(StoredSettings(), std::int16_t(at)));
    return records;
}

class SupplementalPanelTest : public ::testing::Test, protected testing::EditorParts {
protected:
    SupplementalPanelTest() {
        // Each report is kept as "caller|message" for the log check of the last test.
        QObject::connect(&panel, &SupplementalPanel::reported,
                         [this](const QString& c, const QString& m) { reports << c + "|" + m; });
        // Timer1's share for the link: the pump and the closing countdown.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            // Ticks the link every millisecond and counts its close countdown down to zero. The
            // send test waits on the link to close the port after that countdown.
            link.tick();
            if (link.tickState().closeCountdown > 0) --link.tickState().closeCountdown;
        });
        timer.start(1);
    }

    void open(const std::vector<SegmentRecord>& records) {
        WriteSession(home / "Relax.LM2", records);
        session.open(home / "Relax.LM2");
        table.showSession(RecordsOf(session), "Relax.LM2", '.');
    }
    template <typename T>
    T* find(const QString& name) { return panel.findChild<T*>(name); }
    // Going by the tests: button 0 inserts or updates, button 1 sends, and button 2 closes the
    // panel and keeps the edits of a new segment as defaults.
    QPushButton* button(int i) { return find<QPushButton>(QStringLiteral("cmdSpclValus(%1)").arg(i)); }
    QCheckBox* active(int i) { return find<QCheckBox>(QStringLiteral("chkSpclValu(%1)").arg(i)); }
    QLabel* value(int i) { return find<QLabel>(QStringLiteral("lblSpclValu(%1)").arg(i)); }
    QStringList boxTitles() const {
        QStringList titles;
        // Titles of the message boxes asked, in the order they were asked.
        for (const MessageRequest& r : boxes.asked) titles << r.title;
        return titles;
    }

    FakeSerialPort* port = new FakeSerialPort;
    DeviceLink link{port, [] { return QStringLiteral("fake0"); }};
    SupplementalDefaults defaults = BuiltInSpecialDefaults('.').supplemental;
    // The tests change `defaults` after the panel is built and read it back afterwards, so the
    // panel works on this object.
    SupplementalPanel panel{session, table, structure, link, boxes, defaults, '.'};
    QTimer timer;
    QStringList reports;
};

TEST_F(SupplementalPanelTest, LoadingAStoredRecordShowsItsValues) {
    open(SessionWithSupplemental(2));
    panel.openFor(2);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(button(0)->text(), "Update Session Table");
    auto* number = find<QLabel>("lblSgNmx");
    EXPECT_FALSE(number->isHidden());
    EXPECT_EQ(number->text(), "2");
    // Stored values as the labels show them: 783 shows as 7.83, 1000 as 10, 2732 as 273.2, and the
    // ratio code 4 as 1.5.
    const QStringList shown{"7.83", "10", "273.2", "200", "17", "1.5"};
    const SupplementalSettings stored = StoredSettings();
    for (int i = 0; i < kSupplementalParameterCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(value(i)->text(), shown[i]);
        EXPECT_EQ(active(i)->isChecked(), stored.active[std::size_t(i)]);
        // A value label is enabled exactly when its parameter's box is checked.
        EXPECT_EQ(value(i)->isEnabled(), stored.active[std::size_t(i)]);
    }
    EXPECT_TRUE(find<QCheckBox>("chkMonoClrOK")->isChecked());
}

// Without a mouse: an active parameter's value is a Tab stop after its box, and Space
// picks it and puts the keyboard in the typed value.
TEST_F(SupplementalPanelTest, TheKeyboardPicksAParameterAndTypesItsValue) {
    open(SessionWithSupplemental(0));
    // Checked 1 with caption "99", as the insertion test reads them back through .checked and
    // .caption.
    defaults[3] = {1, "99"};
    panel.openFor(1);
    panel.activateWindow();
    // Key clicks only reach focused widgets once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    active(3)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(active(3), Qt::Key_Tab);
    ASSERT_TRUE(value(3)->hasFocus());
    // The focused value label marks itself with the highlight background.
    EXPECT_EQ(value(3)->backgroundRole(), QPalette::Highlight);
    QTest::keyClick(value(3), Qt::Key_Space);
    auto* typed = find<QLineEdit>("txtSpclValu");
    ASSERT_TRUE(typed->hasFocus());
    QTest::keyClicks(typed, "150");  // over the shown value, which the focus selected
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_EQ(value(3)->text(), "150");
}

TEST_F(SupplementalPanelTest, ARegularSegmentOpensTheDefaultsForInsertion) {
    open(SessionWithSupplemental(0));
    defaults[3] = {1, "99"};
    panel.openFor(1);
    // On a regular segment the panel offers insertion and hides the segment number label.
    EXPECT_EQ(button(0)->text(), "Insert into Session Table");
    EXPECT_TRUE(find<QLabel>("lblSgNmx")->isHidden());
    EXPECT_TRUE(active(3)->isChecked());
    EXPECT_EQ(value(3)->text(), "99");
    // What the user sets for a new segment becomes the default.
    active(3)->setChecked(false);
    // Closing with button 2 stores the unchecked box in defaults[3]. The caption stays "99"
    // because the value was not touched.
    button(2)->click();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(defaults[3].checked, 0);
    EXPECT_EQ(defaults[3].caption, "99");
}

TEST_F(SupplementalPanelTest, SendGivesOneMessageAndClosesOnlyAPortItOpened) {
    struct Case {
        bool portOpenBefore;
        bool keepAsDefault;
        std::uint8_t command;
    };
    open(SessionWithSupplemental(1));
    // The open-port case first, while the link still runs at its start speed.
    for (const Case& c : {Case{true, false, 0x2A}, Case{false, false, 0x2A}, Case{false, true, 0x2F}}) {
        SCOPED_TRACE(c.keepAsDefault);
        SCOPED_TRACE(c.portOpenBefore);
        if (c.portOpenBefore) link.openPort();
        // Marks where this case's bytes begin in the port's sent log.
        const qsizetype before = port->sent().size();
        panel.openFor(1);
        find<QCheckBox>("chkUpDateSpcl")->setChecked(c.keepAsDefault);
        button(1)->click();
        // With the port already open, it waits until the queue has drained. Otherwise it waits
        // until the link has closed the port it opened itself.
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.portOpenBefore ? link.queueCount() == 0 : !link.isOpen(); }));

        // Built separately from the panel: 17 bytes, with byte 2 being 0x2A to apply or 0x2F to
        // keep as default.
        const MessageBytes message = SupplementalMessage(
            EncodeSupplemental(StoredSettings()),
            c.keepAsDefault ? ParameterUse::KeepAsDefault : ParameterUse::Apply);
        ASSERT_EQ(message.size(), 17u);
        EXPECT_EQ(message[2], c.command);
        // Opening and closing at the live speed end the device's live control around it.
        const QByteArray endLive = Bytes(EndLiveControlMessage());
        EXPECT_EQ(port->sent().mid(before),
                  c.portOpenBefore ? Bytes(message) : endLive + Bytes(message) + endLive);
        EXPECT_EQ(port->isOpen(), c.portOpenBefore);
        EXPECT_TRUE(panel.isVisible());
        // Closes the port so that the next case starts with it closed.
        link.closePort();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !link.isOpen(); }));
    }
}

TEST_F(SupplementalPanelTest, InsertPutsTheRecordIntoTheSessionBeforeTheCurrentSegment) {
    open(SessionWithSupplemental(0));
    panel.openFor(1);
    button(0)->click();
    EXPECT_FALSE(panel.isVisible());
    const std::vector<SegmentRecord> records = ReadSession(home / "Relax.LM2");
    ASSERT_EQ(records.size(), 4u);
    // The new record sits at index 0, before the first segment it was inserted at. Both 0x60 bits
    // are set in its KindFlags.
    EXPECT_EQ(records[0].KindFlags & 0x60, 0x60);
    EXPECT_EQ(records[0].segTimeText(), "SpclSeg");
    EXPECT_TRUE(records[1].isRegular());
    EXPECT_TRUE(session.dataChanged());
    // A successful insert asks no question.
    EXPECT_TRUE(boxes.asked.isEmpty());
}

TEST_F(SupplementalPanelTest, InsertNextToAnotherSupplementalSegmentIsRefused) {
    open(SessionWithSupplemental(1));
    // Segment 2 directly follows the supplemental segment 1, so inserting there is refused and the
    // file keeps its four records.
    panel.openFor(2);
    button(0)->click();
    EXPECT_EQ(boxTitles(), QStringList{"Insertion error (3)!"});
    EXPECT_EQ(ReadSession(home / "Relax.LM2").size(), 4u);
    EXPECT_FALSE(session.dataChanged());
}

TEST_F(SupplementalPanelTest, UpdateWritesTheRecordAndMarksAChangedBlock) {
    // Updating without a change rewrites the same values but leaves dataChanged false. The true
    // case turns on parameter 4.
    for (bool change : {false, true}) {
        SCOPED_TRACE(change);
        open(SessionWithSupplemental(2));
        panel.openFor(2);
        if (change) active(4)->setChecked(true);
        button(0)->click();
        EXPECT_FALSE(panel.isVisible());
        const std::vector<SegmentRecord> records = ReadSession(home / "Relax.LM2");
        ASSERT_EQ(records.size(), 4u);
        SupplementalSettings expected = StoredSettings();
        expected.active[4] = change;
        EXPECT_EQ(LoadSupplemental(records[1]), expected);
        EXPECT_EQ(session.dataChanged(), change);
        // Closes the session and clears the changed flag so that the next pass opens a fresh file.
        session.close();
        session.setDataChanged(false);
    }
}

TEST_F(SupplementalPanelTest, SelectingAnotherSegmentKeepsTheEdit) {
    open(SessionWithSupplemental(2));
    panel.openFor(2);
    // The click picks Volume and the slider sets it; the label shows 100 immediately.
    QTest::mouseClick(value(3), Qt::LeftButton);
    find<QSlider>("sldrSpclValu")->setValue(100);
    EXPECT_EQ(value(3)->text(), "100");
    // The call made when another segment is selected. It writes the pending edit and hides the
    // panel.
    panel.applyPendingUpdate();
    EXPECT_FALSE(panel.isVisible());
    const auto loaded = LoadSupplemental(ReadSession(home / "Relax.LM2")[1]);
    ASSERT_TRUE(loaded);
    EXPECT_EQ((*loaded)[SupplementalParameter::Volume], 100);
    EXPECT_TRUE(session.dataChanged());
}

TEST_F(SupplementalPanelTest, AnUpdateBeyondTheSessionsEndWritesNothingAndIsLogged) {
    // The supplemental record becomes segment 4, the last of four records.
    open(SessionWithSupplemental(4));
    panel.openFor(4);
    // The session shrinks behind the open editor.
    session.replaceRecords(SessionWithSupplemental(0));
    session.setDataChanged(false);
    button(0)->click();
    // A single report: the caller, then the reason.
    EXPECT_EQ(reports, QStringList{"cmdSpclValus_Click|CurrentRecrdNum > TotalNumbrOfRecrds"});
    EXPECT_EQ(ReadSession(home / "Relax.LM2").size(), 3u);
    EXPECT_FALSE(session.dataChanged());
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_select_frame.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/qt/bgr_colour.h"
#include "common/qt/indexed_name.h"
#include "devicelink/core/port_slots.h"
#include "devicelink/qt/port_slot_resolver.h"
#include "devicelink/qt/serial_port.h"
#include "devicelink/qt/simulated_serial_port.h"

namespace lumetra {
namespace {

// Opening a port only to see whether it opens: the speed makes no difference to that.
constexpr qint32 kProbeBaud = 19200;
// A short pause before probing, so that the frame is painted with its new caption first:
// five ticks of the main timer at its fastest pace.
constexpr int kSettleMs = 5 * 10;
// COM1 to COM8 are hidden and disabled until their own probe.
constexpr int kSlotsHiddenWhileExamining = 8;
constexpr int kSlotsPerColumn = 8;

// Colours given as 0x00BBGGRR.
constexpr unsigned kInUseColour = 0xC0FFFF;   // pale yellow
constexpr unsigned kAbsentColour = 0xC0C0FF;  // pale red
constexpr unsigned kExaminingColour = 0x0000FF;

enum class ProbeResult { Usable, InUse, Unusable };

// Opens the device and closes it again at once; a port that failed to open was never open.
ProbeResult Probe(const QString& device, const PortSelectFrame::PortFactory& makePort) {
    if (device.isEmpty()) return ProbeResult::Unusable;
    std::unique_ptr<SerialPort> port = makePort();
    if (port->open(device, kProbeBaud)) {
        port->close();
        return ProbeResult::Usable;
    }
    return port->error() == SerialPortError::InUse ? ProbeResult::InUse : ProbeResult::Unusable;
}

void PaintBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

}  // namespace

PortSelectFrame::PortSelectFrame(HomeFolder home, PortFactory makePort, QWidget* parent)
    : OverlayPanel(parent),
      home_(std::move(home)),
      makePort_(std::move(makePort)),
      caption_(new QLabel(this)),
      simulatedButton_(new QRadioButton(kSimulatedPortName, this)),
      settling_(new QTimer(this)) {
    setObjectName("fraSelctPort");
    settling_->setSingleShot(true);
    settling_->setInterval(kSettleMs);
    connect(settling_, &QTimer::timeout, this, &PortSelectFrame::probeAll);
    caption_->setObjectName("lblSelctPortCaption");
    auto* grid = new QGridLayout;
    for (int index = 0; index < kPortSlotCount; ++index) {
        auto* button = new QRadioButton(QStringLiteral("COM%1").arg(index + 1), this);
        button->setObjectName(Indexed("optPortNum", index));
        // Which slot is selected is decided by discover() and by presses, not by Qt's grouping.
        button->setAutoExclusive(false);
        button->setAutoFillBackground(true);
        auto* device = new QLabel(this);
        device->setObjectName(Indexed("lblPortDevice", index));
        const int row = index % kSlotsPerColumn;
        const int column = 2 * (index / kSlotsPerColumn);
        grid->addWidget(button, row, column);
        grid->addWidget(device, row, column + 1);
        connect(button, &QAbstractButton::pressed, this, [this, index] { choose(index); });
        portButtons_.append(button);
        devices_.append(device);
        enableSlot(index, false);  // only a probe that opened the port makes a slot choosable
    }
    simulatedButton_->setObjectName("optSimulatedPort");
    simulatedButton_->setAutoExclusive(false);
    simulatedButton_->setToolTip(tr("The Lumetra simulated inside the editor: try sessions without a device"));
    connect(simulatedButton_, &QAbstractButton::pressed, this, [this] { choose(-1); });
    auto* okay = new QPushButton(tr("Okay"), this);
    okay->setObjectName("cmdSelctPortOkay");
    connect(okay, &QPushButton::clicked, this, &PortSelectFrame::hideUnlessExamining);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_);
    layout->addLayout(grid);
    layout->addWidget(simulatedButton_);
    layout->addWidget(okay);
    setTabOrder(portButtons_.back(), simulatedButton_);  // made first, it stands below the slots
    setCaption(tr("Available Ports"), false);
}

bool PortSelectFrame::discover(int currentPort, bool simulatedCurrent) {
    if (examining_) return false;
    examining_ = true;
    simulatedButton_->setChecked(simulatedCurrent);
    currentPort_ = simulatedCurrent ? 0 : currentPort;
    slotDevices_ = ResolvePortSlots(home_);
    for (int index = 0; index < kPortSlotCount; ++index) {
        const QString device = slotDevices_.value(index);
        devices_[index]->setText(device.isEmpty() ? tr("(none)") : device);
    }
    setCaption(tr("Examining Ports"), true);
    for (int index = 0; index < kSlotsHiddenWhileExamining; ++index) {
        showSlot(index, false);
        enableSlot(index, false);
    }
    showOver({});
    settling_->start();
    return true;
}

void PortSelectFrame::cancel() {
    if (!examining_ || !settling_->isActive()) return;
    // Nothing is left half-examined behind: no port was probed yet.
    settling_->stop();
    examining_ = false;
    hide();
    emit discovered(false);
}

void PortSelectFrame::probeAll() {
    const QColor normal = QApplication::palette().color(QPalette::Base);
    for (int index = 0; index < kPortSlotCount; ++index) {
        showSlot(index, true);
        QRadioButton* button = portButtons_[index];
        // A held or absent port keeps its earlier state; only a usable one is enabled.
        switch (Probe(slotDevices_.value(index), makePort_)) {
            case ProbeResult::InUse: PaintBackground(button, FromBgr(kInUseColour)); break;
            case ProbeResult::Unusable: PaintBackground(button, FromBgr(kAbsentColour)); break;
            case ProbeResult::Usable:
                PaintBackground(button, normal);
                button->setChecked(index + 1 == currentPort_);
                enableSlot(index, true);
                break;
        }
    }
    setCaption(tr("Available Ports"), false);
    examining_ = false;
    emit discovered(true);
}

void PortSelectFrame::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) hideUnlessExamining();
    OverlayPanel::mouseReleaseEvent(event);
}

void PortSelectFrame::choose(int index) {
    if (examining_) return;
    for (int other = 0; other < kPortSlotCount; ++other) portButtons_[other]->setChecked(other == index);
    simulatedButton_->setChecked(index < 0);
    hide();
    if (index < 0) {
        emit simulatedChosen();
    } else {
        emit portChosen(index + 1);
    }
}

void PortSelectFrame::hideUnlessExamining() {
    if (!examining_) hide();
}

void PortSelectFrame::showSlot(int index, bool shown) {
    portButtons_[index]->setVisible(shown);
    devices_[index]->setVisible(shown);
}

void PortSelectFrame::enableSlot(int index, bool enabled) {
    portButtons_[index]->setEnabled(enabled);
    devices_[index]->setEnabled(enabled);
}

void PortSelectFrame::setCaption(const QString& text, bool alarm) {
    caption_->setText(text);
    if (alarm) {
        QPalette palette = caption_->palette();
        palette.setColor(QPalette::WindowText, FromBgr(kExaminingColour));
        caption_->setPalette(palette);
    } else {
        caption_->setPalette(QPalette());  // back to the frame's own text colour
    }
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "device_view.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "devicelink/qt/simulated_serial_port.h"

namespace lumetra {
namespace {

// "m:ss.t" of a device time.
QString Minutes(SimTime time) {
    // Truncates to whole tenths: 83,456 ms is 834 tenths, which gives 834/600 = 1 minute, 83 % 60
    // = 23 seconds and 4 tenths, so "1:23.4". Seconds are padded to two digits.
    const long long tenths =
        std::chrono::duration_cast<std::chrono::milliseconds>(time).count() / 100;
    return QStringLiteral("%1:%2.%3")
        .arg(tenths / 600)
        .arg(tenths / 10 % 60, 2, 10, QChar('0'))
        .arg(tenths % 10);
}

void SetText(QLabel* label, const QString& text) {
    if (label->text() != text) label->setText(text);  // unchanged text is not redrawn
}

}  // namespace

// Every widget is parented to the view, which owns and deletes them.
DeviceView::DeviceView(SimulatedSerialPort& port, QWidget* parent)
    : QWidget(parent),
      port_(port),
      timer_(new QTimer(this)),
      state_(new QLabel(this)),
      time_(new QLabel(this)),
      channelLabels_{new QLabel(this), new QLabel(this)},
      channelBars_{new QProgressBar(this), new QProgressBar(this)},
      sound_(new QLabel(this)),
      memory_(new QLabel(this)),
      messages_(new QPlainTextEdit(this)),
      sensorChoice_(new QComboBox(this)) {
    setWindowTitle(tr("Device View"));
    sensorChoice_->setObjectName("cboSensorReadings");
    messages_->setObjectName("txtDeviceMessages");
    auto* form = new QFormLayout;
    form->addRow(tr("Device"), state_);
    form->addRow(tr("Time"), time_);
    for (int c = 0; c < 2; ++c) {
        // The bar counts brightness in tenths, so 0 to kBarSteps covers brightness 0 to 15.
        channelBars_[c]->setRange(0, kBarSteps);
        channelBars_[c]->setTextVisible(false);
        auto* row = new QVBoxLayout;
        row->addWidget(channelLabels_[c]);
        row->addWidget(channelBars_[c]);
        form->addRow(tr("Light %1").arg(c + 1), row);
    }
    form->addRow(tr("Sound"), sound_);
    form->addRow(tr("Memory"), memory_);
    // The item order must match SensorMode's values, because chooseSensors casts the index
    // straight to a mode.
    sensorChoice_->addItems(
        {tr("Off"), tr("Steady values"), tr("Slow random walk"), tr("Replay a recording...")});
    form->addRow(tr("Sensor readings"), sensorChoice_);
    sound_->setWordWrap(true);
    memory_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    messages_->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(tr("Last messages received"), this));
    layout->addWidget(messages_, 1);
    setTabOrder(sensorChoice_, messages_);

    // activated fires only on the user's choice, so the setCurrentIndex calls in chooseSensors do
    // not come back here.
    connect(sensorChoice_, &QComboBox::activated, this, &DeviceView::chooseSensors);
    // Single-shot: each refresh decides whether another is needed.
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &DeviceView::refresh);
    // A device change only schedules a refresh, so a burst of messages is drawn once per
    // kRefreshMs.
    connect(&port_, &SimulatedSerialPort::deviceChanged, this, &DeviceView::scheduleRefresh);
    refresh();
}

void DeviceView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A hidden view schedules nothing, so it catches up as soon as it is shown.
    refresh();
}

void DeviceView::hideEvent(QHideEvent* event) {
    // No refresh runs while hidden; showEvent resumes.
    timer_->stop();
    QWidget::hideEvent(event);
}

// For replay, a cancelled dialog, an unreadable file or a file with no valid frames puts the combo
// back on the current mode and leaves the mode unchanged. At most 1 << 20 bytes are read.
void DeviceView::chooseSensors(int index) {
    if (index == static_cast<int>(SensorMode::Replay)) {
        const QString path = QFileDialog::getOpenFileName(this, tr("Sensor recording"));
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            sensorChoice_->setCurrentIndex(static_cast<int>(port_.sensors().mode()));
            return;
        }
        const QByteArray bytes = file.read(1 << 20);
        if (!port_.sensors().setRecording(std::vector<std::uint8_t>(bytes.begin(), bytes.end()))) {
            sensorChoice_->setCurrentIndex(static_cast<int>(port_.sensors().mode()));
            return;
        }
    }
    // For every other choice the index is the mode.
    port_.setSensorMode(static_cast<SensorMode>(index));
}

void DeviceView::scheduleRefresh() {
    // Nothing happens while hidden, or when a refresh is already pending.
    if (!isVisible() || timer_->isActive()) return;
    // A view never refreshed counts as long ago and refreshes at once. 100 ms since the last
    // refresh waits 150 ms; 400 ms clamps to 0.
    const qint64 since = sinceRefresh_.isValid() ? sinceRefresh_.elapsed() : kRefreshMs;
    timer_->start(int(std::clamp<qint64>(kRefreshMs - since, 0, kRefreshMs)));
}

void DeviceView::refresh() {
    port_.advance();  // whatever is through the line by now has reached the device
    timer_->stop();   // a refresh the device asked for meanwhile is this one
    // Restarts the spacing that scheduleRefresh measures.
    sinceRefresh_.start();
    // Refreshing keeps going only while the segment's values move with time.
    if (showSegment()) scheduleRefresh();
    // Memory and messages are rebuilt only when the revision changed; shownRevision_ starts at the
    // largest size, so the first refresh draws them.
    if (port_.model().revision() == shownRevision_) return;
    shownRevision_ = port_.model().revision();
    showMemory();
    showMessages();
}

// Returns true only for a run segment with time left; a live segment always has 0 left.
bool DeviceView::showSegment() {
    const auto show = port_.model().showAt(port_.now());
    if (!show) {
        SetText(state_, tr("Idle"));
        SetText(time_, QString());
        for (int c = 0; c < 2; ++c) {
            SetText(channelLabels_[c], QString());
            channelBars_[c]->setValue(0);
        }
        SetText(sound_, QString());
        return false;
    }
    SetText(state_, show->live ? tr("Live segment") : runText(*show));
    SetText(time_, show->live
                       ? tr("held until the next message")
                       : tr("%1 of %2 left").arg(Minutes(show->left), Minutes(show->duration)));
    const ChannelLevel levels[2] = {show->ch1, show->ch2};
    for (int c = 0; c < 2; ++c) {
        SetText(channelLabels_[c], tr("%1 Hz, brightness %2")
                                       .arg(levels[c].frequencyHz, 0, 'f', 1)
                                       .arg(levels[c].brightness, 0, 'f', 1));
        // Brightness is shown in rounded tenths: 7.46 gives 74.6, which rounds to 75.
        channelBars_[c]->setValue(static_cast<int>(std::lround(levels[c].brightness * 10)));
    }
    QStringList flags;
    for (const std::string& flag : show->flags) flags << QString::fromStdString(flag);
    SetText(sound_, tr("pitch %1 Hz, sound table %2%3")
                        .arg(show->pitchHz, 0, 'f', 0)
                        .arg(show->soundTable)
                        .arg(flags.isEmpty() ? QString() : "; " + flags.join(", ")));
    // A segment played out holds its finish values.
    return show->left > SimTime{0};
}

void DeviceView::followRun(std::vector<int> segmentNumbers) {
    port_.advance();  // the passes of an earlier run count before this one
    // Passes counted before this run are subtracted in runText.
    passesBefore_ = port_.model().passes();
    runNumbers_ = std::move(segmentNumbers);
}

QString DeviceView::runText(const DeviceShow& show) const {
    // Pass relative to the run followed: 3 passes before and device pass 5 give "Pass 2".
    const int pass = show.pass - passesBefore_;
    // A position outside runNumbers_, including 0 wrapping to the largest size, falls back to the
    // device's own position.
    const auto place = static_cast<std::size_t>(show.position - 1);
    if (place >= runNumbers_.size()) return tr("Pass %1, segment %2").arg(pass).arg(show.position);
    const int number = runNumbers_[place];
    return number == 0 ? tr("Pass %1, the editor's segment").arg(pass)
                       : tr("Pass %1, segment %2").arg(pass).arg(number);
}

void DeviceView::showMemory() {
    const DeviceMemory& memory = port_.model().memory();
    QStringList lines;
    const auto area = [&lines](const QString& name, const SessionArea& a) {
        if (a.sessions.empty()) {
            lines << tr("%1 area: empty").arg(name);
            return;
        }
        QStringList sizes;
        for (const StoredSession& s : a.sessions) sizes << QString::number(s.size);
        lines << tr("%1 area: %2 sessions, sizes %3; all %4 bytes, image %5")
                     .arg(name)
                     .arg(a.sessions.size())
                     .arg(sizes.join(", "))
                     .arg(a.rawSize)
                     .arg(a.imageSize);
    };
    area(tr("Primary"), memory.primary());
    area(tr("Utility"), memory.utility());
    lines << tr("Free: %1 bytes").arg(memory.freeBytes());
    lines << tr("Sound tables loaded: %1").arg(memory.soundTablesLoaded());
    // The firmware sum is shown as four hex digits, zero-padded.
    lines << (memory.firmware() ? tr("Firmware: %1 blocks, sum %2")
                                      .arg(memory.firmware()->blocks)
                                      .arg(memory.firmware()->sum, 4, 16, QChar('0'))
                                : tr("Firmware: as delivered"));
    if (!memory.lastUpload().empty())
        lines << tr("Last upload: %1").arg(QString::fromStdString(memory.lastUpload()));
    SetText(memory_, lines.join('\n'));
}

void DeviceView::showMessages() {
    QStringList lines;
    for (const ReceivedMessage& m : port_.model().history())
        lines << QString::fromStdString(m.text);
    // The whole list is replaced, then scrolled to the bottom so the newest message shows.
    messages_->setPlainText(lines.join('\n'));
    messages_->verticalScrollBar()->setValue(messages_->verticalScrollBar()->maximum());
}

QString DeviceView::stateText() const {
    return state_->text();
}
QString DeviceView::timeText() const {
    return time_->text();
}
QString DeviceView::channelText(int channel) const {
    // Channels are numbered 1 or 2, as in the labels, so index 0 or 1.
    return channelLabels_[channel - 1]->text();
}
int DeviceView::channelBar(int channel) const {
    return channelBars_[channel - 1]->value();
}
QString DeviceView::soundText() const {
    return sound_->text();
}
QString DeviceView::memoryText() const {
    return memory_->text();
}
QString DeviceView::messagesText() const {
    return messages_->toPlainText();
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "biofeedback_panel.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "common/core/file_error.h"
#include "common/core/number_text.h"
#include "common/qt/indexed_name.h"
#include "common/ui/message_boxes.h"
#include "common/ui/program_title.h"
#include "devicelink/core/live_messages.h"
#include "devicelink/qt/device_link.h"
#include "editor/ui/session_table.h"
#include "editor/ui/structure_editor.h"
#include "session/core/session_document.h"

namespace lumetra {
namespace {

// openFor shows kUpdateCaption on the insert button while an existing pair is being edited and
// kInsertCaption otherwise; insertOrUpdate follows the same updating_ flag.
const QString kInsertCaption = QStringLiteral("Insert into Session Table");
const QString kUpdateCaption = QStringLiteral("Update Session Table");

// Row r of the grid is the function with enum value r, so the layout order must match the
// enumeration; index % 8 elsewhere relies on this to recover the row.
BiofeedbackFunction FunctionOf(int row) { return static_cast<BiofeedbackFunction>(row); }

}  // namespace

// The layout is built top to bottom: function rows, the value and sensor entry strip, the
// sensitivity grid, the hidden additional-controls frame, then the buttons. `defaults` is held by
// reference, so send() changes the caller's copy.
BiofeedbackPanel::BiofeedbackPanel(SessionDocument& session, SessionTable& table, StructureEditor& structure,
                                   DeviceLink& link, MessageBoxes& boxes, BiofeedbackBlock& defaults,
                                   char decimalSep, QWidget* parent)
    : SpecialSegmentPanel(QStringLiteral("fraKVctrl"), session, table, structure, link, boxes, decimalSep,
                          parent),
      defaults_(defaults) {
    auto* layout = new QVBoxLayout(this);

    auto* banner = new QLabel(tr("Select a Kivora sensor for each Lumetra function"));
    banner->setObjectName(QStringLiteral("lblKVbanner"));
    layout->addWidget(banner);

    auto* rows = new QWidget;
    buildRows(rows);
    layout->addWidget(rows);

    auto* entry = new QHBoxLayout;
    valueSlider_ = new QSlider(Qt::Horizontal);
    valueSlider_->setObjectName(QStringLiteral("sldrKVctrl"));
    // The entry controls stay disabled until pickLabel selects a value, sensor or sensitivity, so
    // their handlers have no target before that.
    valueSlider_->setEnabled(false);
    valueSlider_->setAccessibleName(tr("Value of the selected function"));
    valueText_ = new QLineEdit;
    valueText_->setObjectName(QStringLiteral("txtBFVals"));
    valueText_->setEnabled(false);
    valueText_->setAccessibleName(tr("Typed value of the selected function"));
    sensorList_ = new QListWidget;
    sensorList_->setObjectName(QStringLiteral("lstKVctrl"));
    sensorList_->setAccessibleName(tr("Sensor of the selected function"));
    // The list row equals the sensor code, which lets onSensorChosen store the row number as the
    // code.
    for (int code = 0; code < kBiofeedbackSensorCount; ++code)
        sensorList_->addItem(SensorName(static_cast<std::uint8_t>(code)));
    sensorList_->setEnabled(false);
    entry->addWidget(valueSlider_);
    entry->addWidget(valueText_);
    entry->addWidget(sensorList_);
    layout->addLayout(entry);
    connect(valueSlider_, &QSlider::valueChanged, this, &BiofeedbackPanel::onValueSlider);
    connect(valueText_, &QLineEdit::editingFinished, this, &BiofeedbackPanel::onValueTyped);
    connect(sensorList_, &QListWidget::currentRowChanged, this, &BiofeedbackPanel::onSensorChosen);

    auto* sensitivities = new QWidget;
    buildSensitivities(sensitivities);
    layout->addWidget(sensitivities);

    adjustLabel_ = clickableLabel(tr("Click here to adjust additional controls"), QStringLiteral("lblAdjBFbits"));
    layout->addWidget(adjustLabel_);
    // additional_ is created inside this call, so it must run before the addWidget below.
    buildAdditionalControls();
    layout->addWidget(additional_);

    auto* buttons = new QHBoxLayout;
    segmentNumber_ = new QLabel;
    segmentNumber_->setObjectName(QStringLiteral("lblSgNm"));
    auto* sendButton = new QPushButton(tr("Send to Lumetra"));
    sendButton->setObjectName(QStringLiteral("cmdSend2Lmtr"));
    insertButton_ = new QPushButton(kInsertCaption);
    insertButton_->setObjectName(QStringLiteral("cmdInsertInSes"));
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("Command1"));
    keepAsDefault_ = new QCheckBox(tr("Update default settings"));
    keepAsDefault_->setObjectName(QStringLiteral("chkUpBFSeg"));
    for (QWidget* w : std::initializer_list<QWidget*>{segmentNumber_, sendButton, insertButton_, cancel, keepAsDefault_})
        buttons->addWidget(w);
    layout->addLayout(buttons);
    connect(sendButton, &QPushButton::clicked, this, &BiofeedbackPanel::send);
    connect(insertButton_, &QPushButton::clicked, this, &BiofeedbackPanel::insertOrUpdate);
    // Cancel only hides; edits left in settings_ are discarded the next time openFor reloads from
    // the defaults or from the record.
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
}

void BiofeedbackPanel::buildRows(QWidget* box) {
    auto* grid = new QGridLayout(box);
    for (int r = 0; r < kBiofeedbackFunctionCount; ++r) {
        auto* name = new QLabel(FunctionName(FunctionOf(r)));
        name->setObjectName(Indexed("lblKVctrl", r));
        // The start label of row r sits at index r and its finish at r + 8, the numbering that
        // selectValue and showValue decode with index < 8 and index % 8.
        values_[r] = clickableLabel({}, Indexed("LblKVParm", r));
        values_[r + 8] = clickableLabel({}, Indexed("LblKVParm", r + 8));
        sensors_[r] = clickableLabel({}, Indexed("lblKVctrl3", r));
        grid->addWidget(name, r, 0);
        grid->addWidget(values_[r], r, 1);
        grid->addWidget(values_[r + 8], r, 2);
        grid->addWidget(sensors_[r], r, 3);
    }
}

void BiofeedbackPanel::buildSensitivities(QWidget* box) {
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < kSensitivityCount; ++i) {
        sensitivityNames_[i] = clickableLabel(SensitivityName(static_cast<SensitivityRow>(i)), Indexed("lblSensSet", i));
        sensitivities_[i] = clickableLabel({}, Indexed("lblSenstive", i));
        sensitivityNames_[i]->setFocusPolicy(Qt::NoFocus);  // Tab stops at the value only
        // Three sensitivities per column, each name above its value: i = 4 puts the name at row 2
        // and the value at row 3 of column 1. Rows 0 to 5 are used, so the slider goes in row 6.
        grid->addWidget(sensitivityNames_[i], i % 3 * 2, i / 3);
        grid->addWidget(sensitivities_[i], i % 3 * 2 + 1, i / 3);
    }
    sensitivitySlider_ = new QSlider(Qt::Horizontal);
    sensitivitySlider_->setObjectName(QStringLiteral("HsldrSenstv"));
    sensitivitySlider_->setAccessibleName(tr("Selected sensitivity"));
    // The slider holds the stored code, not the displayed value; the label shows SensitivityValue
    // of that code.
    sensitivitySlider_->setRange(0, kSensitivityCodeMax);
    sensitivitySlider_->setSingleStep(1);
    sensitivitySlider_->setEnabled(false);
    grid->addWidget(sensitivitySlider_, 6, 0, 1, 2);
    connect(sensitivitySlider_, &QSlider::valueChanged, this, &BiofeedbackPanel::onSensitivitySlider);
}

// Two columns of check boxes and one row of sound tables keep the panel short enough for
// the screen at large scale factors.
void BiofeedbackPanel::buildAdditionalControls() {
    additional_ = new QFrame;
    additional_->setObjectName(QStringLiteral("fraAdjBFbits"));
    auto* layout = new QVBoxLayout(additional_);
    layout->addWidget(new QLabel(tr("Note.. These settings are only valid in 'stand alone' mode.")));
    auto* checks = new QGridLayout;
    for (int i = 0; i < kAdditionalControlCount; ++i) {
        controls_[i] = new QCheckBox(AdditionalControlCaption(static_cast<AdditionalControl>(i)));
        controls_[i]->setObjectName(Indexed("chkSetBFbits", i));
        // Two check boxes per row: i = 5 lands at row 2, column 1.
        checks->addWidget(controls_[i], i / 2, i % 2);
        // Toggles write straight into settings_, which is why showSettings saves and restores it
        // around setChecked.
        connect(controls_[i], &QCheckBox::toggled, this, [this, i](bool on) { settings_.additional[i] = on; });
    }
    layout->addLayout(checks);
    layout->addWidget(new QLabel(tr("Select sound table")));
    auto* tables = new QHBoxLayout;
    for (int i = 0; i < kSoundTableCount; ++i) {
        soundTables_[i] = new QRadioButton(QStringLiteral("Table%1").arg(i + 1));
        soundTables_[i]->setObjectName(Indexed("optBFsnd", i));
        tables->addWidget(soundTables_[i]);
        connect(soundTables_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Only the button being switched on writes, so the exclusive switch-off of the old
            // button leaves soundTable alone.
            if (on) settings_.soundTable = static_cast<std::uint8_t>(i);
        });
    }
    auto* okay = new QPushButton(tr("Okay"));
    okay->setObjectName(QStringLiteral("cmdBFbitsOK"));
    tables->addStretch();
    tables->addWidget(okay);
    layout->addLayout(tables);
    connect(okay, &QPushButton::clicked, additional_, &QWidget::hide);
    // The frame starts hidden; the adjust label shows it and Okay hides it again.
    additional_->hide();
}

bool BiofeedbackPanel::openFor(int currentRecord) {
    updating_ = false;
    // Starting from the decoded defaults means record 0, and any record that is not a biofeedback
    // record, opens a new segment.
    settings_ = DecodeBiofeedback(defaults_);
    // Records are numbered from 1; an out-of-range number is treated like no record.
    if (session_.isOpen() && currentRecord >= 1 && currentRecord <= session_.totalRecords()) {
        const SegmentRecord selected = session_.record(currentRecord);
        if (selected.kind() == SegmentKind::Biofeedback1 || selected.kind() == SegmentKind::Biofeedback2) {
            const std::optional<int> start = BiofeedbackPairStart(selected, currentRecord);
            std::optional<BiofeedbackSettings> loaded;
            // The pair needs its second record inside the session; a missing start or a failed
            // load leaves loaded empty.
            if (start && *start + 1 <= session_.totalRecords())
                loaded = LoadBiofeedback(session_.record(*start), session_.record(*start + 1));
            if (!loaded) {
                boxes_.ask({kProgramTitle,
                            {tr("Segment %1 is not part of a complete Biofeedback control pair.").arg(currentRecord),
                             tr("It cannot be edited.")},
                            MessageButtons::Ok, MessageIcon::Exclamation});
                // The panel is refused without being shown; settings_ already holds the defaults
                // and updating_ stays false.
                return false;
            }
            settings_ = *loaded;
            updating_ = true;
            // pairStart_ is set only here and is read only while updating_ is true.
            pairStart_ = *start;
        }
    }
    insertButton_->setText(updating_ ? kUpdateCaption : kInsertCaption);
    insertButton_->setVisible(session_.isOpen());
    // The segment number label is visible only while an existing pair is being edited.
    segmentNumber_->setText(updating_ ? QString::number(pairStart_) : QString());
    segmentNumber_->setVisible(updating_);
    // Clearing the selections makes the slider, list and text handlers ignore input until a label
    // is picked again.
    selectedValue_ = selectedSensorRow_ = selectedSensitivity_ = -1;
    clearEntry();
    additional_->hide();
    showSettings();
    showOver({});
    return true;
}

// Nothing is selected yet: the entry controls show nothing of an earlier segment.
void BiofeedbackPanel::clearEntry() {
    // Blocking signals keeps the resets below from reaching onValueSlider, onSensorChosen and
    // onSensitivitySlider.
    const QSignalBlocker valueBlocker(valueSlider_);
    const QSignalBlocker listBlocker(sensorList_);
    const QSignalBlocker sensitivityBlocker(sensitivitySlider_);
    valueSlider_->setValue(valueSlider_->minimum());
    valueSlider_->setEnabled(false);
    valueText_->clear();
    valueText_->setEnabled(false);
    sensorList_->setCurrentRow(-1);
    sensorList_->setEnabled(false);
    sensitivitySlider_->setValue(sensitivitySlider_->minimum());
    sensitivitySlider_->setEnabled(false);
}

void BiofeedbackPanel::applyPendingUpdate() {
    // Only an edit of an existing pair is written back on closing; a new segment is not inserted,
    // and the panel hides either way.
    if (isVisible() && updating_) update();
    hide();
}

QString BiofeedbackPanel::shown(double value, int divisor) const {
    // Uses one decimal when the function's range has a divisor above 1 and none otherwise. With
    // ',' as separator, 12.34 and divisor 10 give "12,3".
    QString text = QString::number(value, 'f', divisor > 1 ? 1 : 0);
    return text.replace(QLatin1Char('.'), QLatin1Char(decimalSep_));
}

void BiofeedbackPanel::showValue(int index) {
    // Indices 0 to 7 are start values; index 11, for example, is the finish value of row 3.
    const BiofeedbackFunction f = FunctionOf(index % 8);
    const double value = index < 8 ? settings_.startValue(f) : settings_.finishValue(f);
    values_[index]->setText(shown(value, FunctionSliderRange(f).divisor));
}

void BiofeedbackPanel::showSettings() {
    for (int i = 0; i < 2 * kBiofeedbackFunctionCount; ++i) showValue(i);
    for (int r = 0; r < kBiofeedbackFunctionCount; ++r) sensors_[r]->setText(SensorName(settings_.rows[r].sensor));
    for (int i = 0; i < kSensitivityCount; ++i)
        sensitivities_[i]->setText(QString::number(SensitivityValue(settings_.sensitivityCodes[i])));
    const BiofeedbackSettings kept = settings_;  // the toggles below write back into settings_
    for (int i = 0; i < kAdditionalControlCount; ++i) controls_[i]->setChecked(kept.additional[i]);
    // A stored table number past the last button selects the last button.
    soundTables_[std::min<int>(kept.soundTable, kSoundTableCount - 1)]->setChecked(true);
    // Restoring the copy undoes what the toggle handlers wrote, so an out-of-range soundTable
    // stays as stored rather than being replaced by the clamped button.
    settings_ = kept;
}

void BiofeedbackPanel::selectValue(int index) {
    selectedValue_ = index;
    const BiofeedbackFunction f = FunctionOf(index % 8);
    const SliderRange range = FunctionSliderRange(f);
    const BiofeedbackRow& row = settings_.rows[index % 8];
    // The stored value is clamped into the function's slider range before display.
    const int position = range.clamp(index < 8 ? row.start : row.finish);
    // With signals blocked, setting the slider does not write the clamped position back into
    // settings_; only a move by the user does.
    const QSignalBlocker blocker(valueSlider_);
    // The range is set before the value so the position is not clipped to the previous function's
    // range.
    valueSlider_->setRange(range.minimum, range.maximum);
    valueSlider_->setValue(position);
    valueSlider_->setEnabled(true);
    valueText_->setEnabled(true);
    valueText_->setText(shown(range.valueAt(position), range.divisor));
}

void BiofeedbackPanel::onValueSlider(int position) {
    if (selectedValue_ < 0) return;
    // The slider position itself is stored as the start or finish value; the text shows it
    // converted through the range.
    BiofeedbackRow& row = settings_.rows[selectedValue_ % 8];
    (selectedValue_ < 8 ? row.start : row.finish) = position;
    showValue(selectedValue_);
    const SliderRange range = FunctionSliderRange(FunctionOf(selectedValue_ % 8));
    valueText_->setText(shown(range.valueAt(position), range.divisor));
}

void BiofeedbackPanel::onValueTyped() {
    if (selectedValue_ < 0) return;
    const SliderRange range = FunctionSliderRange(FunctionOf(selectedValue_ % 8));
    const std::optional<double> typed = ParseNumber(valueText_->text().toStdString(), decimalSep_);
    // Text that does not parse keeps the current slider position, and the text is rewritten from
    // it. The unblocked setValue reaches onValueSlider, which stores the new position when it
    // differs from the current one.
    const int position = typed ? range.positionFor(*typed) : valueSlider_->value();
    valueSlider_->setValue(position);
    valueText_->setText(shown(range.valueAt(position), range.divisor));
}

void BiofeedbackPanel::selectSensorRow(int row) {
    selectedSensorRow_ = row;
    sensorList_->setEnabled(true);
    const QSignalBlocker blocker(sensorList_);
    // A stored code beyond the list selects the last entry; the blocker keeps that display from
    // being stored as the row's sensor.
    sensorList_->setCurrentRow(std::min<int>(settings_.rows[row].sensor, kBiofeedbackSensorCount - 1));
}

void BiofeedbackPanel::onSensorChosen(int code) {
    // Row -1 comes from a cleared list and is ignored, as is any change made before a row is
    // picked.
    if (selectedSensorRow_ < 0 || code < 0) return;
    settings_.rows[selectedSensorRow_].sensor = static_cast<std::uint8_t>(code);
    sensors_[selectedSensorRow_]->setText(SensorName(static_cast<std::uint8_t>(code)));
}

void BiofeedbackPanel::selectSensitivity(int index) {
    selectedSensitivity_ = index;
    sensitivitySlider_->setEnabled(true);
    const QSignalBlocker blocker(sensitivitySlider_);
    // The slider is set to the stored code without signalling, so selecting does not rewrite it.
    sensitivitySlider_->setValue(settings_.sensitivityCodes[index]);
}

void BiofeedbackPanel::onSensitivitySlider(int code) {
    if (selectedSensitivity_ < 0) return;
    settings_.sensitivityCodes[selectedSensitivity_] = static_cast<std::uint8_t>(code);
    sensitivities_[selectedSensitivity_]->setText(QString::number(SensitivityValue(static_cast<std::uint8_t>(code))));
}

bool BiofeedbackPanel::eventFilter(QObject* watched, QEvent* event) {
    // A mouse press on a label that pickLabel recognises is consumed, and focus is not moved to
    // the returned editor as it is on the keyboard path. Anything else goes to the base filter for
    // highlighting and keys.
    if (event->type() == QEvent::MouseButtonPress && pickLabel(watched)) return true;
    return SpecialSegmentPanel::eventFilter(watched, event);
}

QWidget* BiofeedbackPanel::pickLabel(QObject* label) {
    if (label == adjustLabel_) {
        additional_->show();
        // The returned widget is where the keyboard path puts focus; here it is the first
        // additional check box.
        return controls_[0];
    }
    auto find = [label](const auto& labels) {
        const auto it = std::find(labels.begin(), labels.end(), label);
        // Gives the label's index in the array, or -1 when it is absent.
        return it == labels.end() ? -1 : int(it - labels.begin());
    };
    if (const int i = find(values_); i >= 0) {
        selectValue(i);
        return valueText_;
    }
    if (const int r = find(sensors_); r >= 0) {
        selectSensorRow(r);
        return sensorList_;
    }
    // A sensitivity's name label and value label share the index, and the list that misses returns
    // -1, so std::max yields the match.
    if (const int s = std::max(find(sensitivityNames_), find(sensitivities_)); s >= 0) {
        selectSensitivity(s);
        return sensitivitySlider_;
    }
    // No known label: eventFilter lets the event pass on.
    return nullptr;
}

void BiofeedbackPanel::send() {
    const BiofeedbackBlock block = EncodeBiofeedback(settings_);
    const bool keep = keepAsDefault_->isChecked();
    // With "Update default settings" ticked, the messages ask the device to keep the values;
    // otherwise the values are only applied.
    const auto messages = BiofeedbackMessages(block, keep ? ParameterUse::KeepAsDefault : ParameterUse::Apply);
    link_.sendLiveCommand({messages.begin(), messages.end()});
    // What the device keeps as its defaults is where a new segment starts from.
    if (keep) defaults_ = block;
}

void BiofeedbackPanel::insertOrUpdate() {
    if (updating_) update();
    else insert();
}

void BiofeedbackPanel::insert() {
    if (!session_.isOpen()) return;
    const int current = table_.currentRecord();
    // The table's current record is passed to BiofeedbackRecords as the pair's position; the panel
    // hides before insertSpecial runs.
    const auto [first, second] = BiofeedbackRecords(settings_, static_cast<std::int16_t>(current));
    hide();
    structure_.insertSpecial({first, second}, InsertKind::Biofeedback);
}

void BiofeedbackPanel::update() {
    // Hiding first leaves the panel closed whatever the outcome below.
    hide();
    if (!session_.isOpen()) return;
    // The pair is checked again against the current record count; when it no longer fits, the
    // problem goes to the log instead of a write.
    if (pairStart_ + 1 > session_.totalRecords()) {
        emit reported(QStringLiteral("cmdInsertInSes_Click "), QStringLiteral(" 'CurrentRecrdNum' > 'TotalNumbrOfRecrds'. "));
        return;
    }
    const auto [first, second] = BiofeedbackRecords(settings_, static_cast<std::int16_t>(pairStart_));
    const HistoryStep step(session_);
    try {
        // Comparing the encoded records tells writeRecords whether anything actually changed; an
        // identical pair is still written, with changed false.
        const bool changed = EncodeRecord(session_.record(pairStart_)) != EncodeRecord(first) ||
                             EncodeRecord(session_.record(pairStart_ + 1)) != EncodeRecord(second);
        session_.writeRecords({{pairStart_, first}, {pairStart_ + 1, second}}, changed, "Update Biofeedback Segment");
    } catch (const FileError& e) {
        // A write failure is logged and shown, and the table is not refreshed.
        reportFileError(QStringLiteral("cmdInsertInSes_Click "), e);
        return;
    }
    // The table is refreshed only after a successful write.
    table_.refresh();
}

}  // namespace lumetra

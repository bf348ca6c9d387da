// SPDX-License-Identifier: GPL-3.0-or-later
#include "supplemental_panel.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/core/file_error.h"
#include "common/core/number_text.h"
#include "common/qt/indexed_name.h"
#include "devicelink/core/live_messages.h"
#include "devicelink/qt/device_link.h"
#include "editor/ui/session_table.h"
#include "editor/ui/structure_editor.h"
#include "session/core/session_document.h"

namespace lumetra {
namespace {

// Indexes into buttons_, in the order of the captions built in buildControls. The first button
// both inserts and updates, depending on editingRecord().
constexpr int kInsertOrUpdate = 0;
constexpr int kSend = 1;
constexpr int kCancel = 2;

// Parameters are addressed by row. Index i of activeBoxes_, valueLabels_ and the kept defaults
// always belongs to Parameter(i).
SupplementalParameter Parameter(int index) { return static_cast<SupplementalParameter>(index); }

// The slider position for a shown or typed value; the ratio is matched to the nearest of
// its six ratios.
int PositionForValue(SupplementalParameter parameter, double value, char decimalSep) {
    if (parameter != SupplementalParameter::Ratio)
        return SupplementalSliderRange(parameter).positionFor(value);
    // For the ratio, each candidate position's ratio text is formatted and parsed back to a
    // number, and the position nearest to the value wins. Only a strictly smaller distance
    // replaces the best, so a tie keeps the earlier position. A ratio text that does not parse
    // counts as 0.
    int best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int position = 0; position < kSupplementalParameterCount; ++position) {
        const double ratio =
            ParseNumber(RatioText(RatioCode(position), decimalSep), decimalSep).value_or(0);
        const double distance = std::abs(ratio - value);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = position;
        }
    }
    return best;
}

}  // namespace

// The base class holds session, table, structure, link and boxes. defaults_ is a reference to the
// caller's defaults, so they must outlive the panel, and keepDefaults writes straight into them.
SupplementalPanel::SupplementalPanel(SessionDocument& session, SessionTable& table,
                                     StructureEditor& structure, DeviceLink& link, MessageBoxes& boxes,
                                     SupplementalDefaults& defaults, char decimalSep, QWidget* parent)
    : SpecialSegmentPanel(QStringLiteral("fraXtraCmnds"), session, table, structure, link, boxes,
                          decimalSep, parent),
      defaults_(defaults) {
    buildControls();
}

// Builds the grid. Row 0 holds the title and the segment number. Each following row holds one
// parameter's check box and clickable value label. Columns 2 and 3 hold the slider, the typed
// field and the two option boxes, and row 7 holds the three buttons.
void SupplementalPanel::buildControls() {
    auto* grid = new QGridLayout(this);
    auto* title = new QLabel(tr("Supplemental Lumetra Controls"), this);
    grid->addWidget(title, 0, 0, 1, 3);
    segmentNumber_ = new QLabel(this);
    segmentNumber_->setObjectName(QStringLiteral("lblSgNmx"));
    grid->addWidget(segmentNumber_, 0, 3);
    for (int i = 0; i < kSupplementalParameterCount; ++i) {
        auto* box = new QCheckBox(SupplementalCaption(Parameter(i)), this);
        box->setObjectName(Indexed("chkSpclValu", i));
        // Each box passes its own row index, so activeToggled reaches the matching label and
        // active flag.
        connect(box, &QCheckBox::toggled, this, [this, i](bool checked) { activeToggled(i, checked); });
        activeBoxes_[static_cast<std::size_t>(i)] = box;
        QLabel* label = clickableLabel({}, Indexed("lblSpclValu", i));
        valueLabels_[static_cast<std::size_t>(i)] = label;
        grid->addWidget(box, i + 1, 0);
        grid->addWidget(label, i + 1, 1);
    }
    activeBoxes_[5]->setToolTip(tr("Set the ratio of the base binaral beat frequencies"));

    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("sldrSpclValu"));
    slider_->setAccessibleName(tr("Value of the selected parameter"));
    connect(slider_, &QSlider::valueChanged, this, &SupplementalPanel::sliderMoved);
    grid->addWidget(slider_, 1, 2, 1, 2);
    typedValue_ = new QLineEdit(this);
    typedValue_->setObjectName(QStringLiteral("txtSpclValu"));
    typedValue_->setAccessibleName(tr("Typed value of the selected parameter"));
    connect(typedValue_, &QLineEdit::returnPressed, this, &SupplementalPanel::valueTyped);
    grid->addWidget(typedValue_, 2, 2);

    monoColour_ = new QCheckBox(tr("Allow Monocolor mode"), this);
    monoColour_->setObjectName(QStringLiteral("chkMonoClrOK"));
    // As with the other controls, a toggle made while showSettings fills the panel leaves
    // settings_ unchanged.
    connect(monoColour_, &QCheckBox::toggled, this, [this](bool checked) {
        if (!showing_) settings_.monoColourAllowed = checked;
    });
    grid->addWidget(monoColour_, 3, 2, 1, 2);
    keepAsDefault_ = new QCheckBox(tr("Update default settings"), this);
    keepAsDefault_->setObjectName(QStringLiteral("chkUpDateSpcl"));
    grid->addWidget(keepAsDefault_, 4, 2, 1, 2);

    const std::array<QString, 3> captions{tr("Insert into Session Table"), tr("Send to Lumetra"),
                                          tr("Cancel")};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(captions[static_cast<std::size_t>(i)], this);
        button->setObjectName(Indexed("cmdSpclValus", i));
        buttons_[static_cast<std::size_t>(i)] = button;
        grid->addWidget(button, 7, i);
    }
    // openFor sets this button's caption from editingRecord(), and the click follows the same
    // test, so the caption and the action always agree.
    connect(buttons_[kInsertOrUpdate], &QPushButton::clicked, this, [this] {
        if (editingRecord())
            updateSession();
        else
            insertIntoSession();
    });
    connect(buttons_[kSend], &QPushButton::clicked, this, &SupplementalPanel::sendToDevice);
    connect(buttons_[kCancel], &QPushButton::clicked, this, &SupplementalPanel::hidePanel);
}

bool SupplementalPanel::eventFilter(QObject* watched, QEvent* event) {
    // A mouse release on a value label selects its parameter and is consumed. Every other event,
    // including the keyboard picks, goes on to the base class filter.
    if (event->type() == QEvent::MouseButtonRelease && pickLabel(watched)) return true;
    return SpecialSegmentPanel::eventFilter(watched, event);
}

QWidget* SupplementalPanel::pickLabel(QObject* label) {
    // The label's position in valueLabels_ is its parameter. The typed field is returned so that a
    // keyboard pick moves the focus there.
    const auto it = std::find(valueLabels_.begin(), valueLabels_.end(), label);
    if (it == valueLabels_.end()) return nullptr;
    selectParameter(Parameter(int(it - valueLabels_.begin())));
    return typedValue_;
}

SupplementalSettings SupplementalPanel::defaults() const {
    // Settings for a new segment come from the kept defaults. A nonzero checked value makes the
    // parameter active, and the caption is parsed and turned into a slider position. A caption
    // that does not parse leaves that position as SupplementalSettings starts it.
    SupplementalSettings settings;
    for (int i = 0; i < kSupplementalParameterCount; ++i) {
        const SupplementalDefault& kept = defaults_[static_cast<std::size_t>(i)];
        settings.active[static_cast<std::size_t>(i)] = kept.checked != 0;
        if (const auto value = ParseNumber(kept.caption, decimalSep_))
            settings.position[static_cast<std::size_t>(i)] = PositionForValue(Parameter(i), *value, decimalSep_);
    }
    return settings;
}

// What the user set for a new segment is offered again next time and kept in the settings file.
void SupplementalPanel::keepDefaults() {
    // Each parameter is stored as 1 or 0 for active, plus the value text as the panel shows it.
    // This is the same form that defaults() parses back.
    for (int i = 0; i < kSupplementalParameterCount; ++i) {
        defaults_[static_cast<std::size_t>(i)] = {
            static_cast<std::int16_t>(settings_.active[static_cast<std::size_t>(i)] ? 1 : 0),
            settings_.text(Parameter(i), decimalSep_)};
    }
}

void SupplementalPanel::openFor(int currentRecord) {
    // The reset comes first, so a closed session, an out-of-range number or a record that does not
    // load as supplemental all fall back to inserting with the defaults.
    editedRecord_ = 0;
    std::optional<SupplementalSettings> stored;
    // Records are numbered from 1 to totalRecords().
    if (session_.isOpen() && currentRecord >= 1 && currentRecord <= session_.totalRecords())
        stored = LoadSupplemental(session_.record(currentRecord));
    if (stored) editedRecord_ = currentRecord;
    showSettings(stored ? *stored : defaults());
    segmentNumber_->setText(QString::number(editedRecord_));
    segmentNumber_->setVisible(editingRecord());
    buttons_[kInsertOrUpdate]->setText(editingRecord() ? tr("Update Session Table")
                                                       : tr("Insert into Session Table"));
    // Without an open session there is nowhere to write, so only Send and Cancel are offered.
    buttons_[kInsertOrUpdate]->setVisible(session_.isOpen());
    showOver({});
}

void SupplementalPanel::applyPendingUpdate() {
    // Does nothing while the panel is hidden. Only an edit of a stored record is written here. A
    // new segment is not inserted, and hidePanel keeps its values as defaults.
    if (!isVisible()) return;
    if (editingRecord()) {
        updateSession();
        if (session_.isOpen()) session_.setDataChanged(true);
    }
    hidePanel();
}

void SupplementalPanel::showSettings(const SupplementalSettings& settings) {
    settings_ = settings;
    // showing_ is raised while the boxes are filled. Their toggled signals then only enable labels
    // and do not write back into settings_. selectParameter runs after it is lowered and refills
    // the slider for the parameter that was already selected.
    showing_ = true;
    for (int i = 0; i < kSupplementalParameterCount; ++i) {
        activeBoxes_[static_cast<std::size_t>(i)]->setChecked(settings_.active[static_cast<std::size_t>(i)]);
        valueLabels_[static_cast<std::size_t>(i)]->setEnabled(settings_.active[static_cast<std::size_t>(i)]);
        showValue(Parameter(i));
    }
    monoColour_->setChecked(settings_.monoColourAllowed);
    showing_ = false;
    selectParameter(selected_);
}

void SupplementalPanel::showValue(SupplementalParameter parameter) {
    const QString text = QString::fromStdString(settings_.text(parameter, decimalSep_));
    valueLabels_[static_cast<std::size_t>(parameter)]->setText(text);
    // The typed field always mirrors the selected parameter, so only that parameter refreshes it.
    if (parameter == selected_) typedValue_->setText(text);
}

void SupplementalPanel::selectParameter(SupplementalParameter parameter) {
    selected_ = parameter;
    const SliderRange range = SupplementalSliderRange(parameter);
    // setRange and setValue can emit valueChanged, and showing_ keeps sliderMoved from storing
    // that position as a user change.
    showing_ = true;
    slider_->setRange(range.minimum, range.maximum);
    slider_->setValue(settings_[parameter]);
    showing_ = false;
    showValue(parameter);
}

void SupplementalPanel::sliderMoved(int position) {
    // Ignored while the slider is being set from code. A user position is clamped to the
    // parameter's range before it is stored.
    if (showing_) return;
    settings_[selected_] = SupplementalSliderRange(selected_).clamp(position);
    showValue(selected_);
}

void SupplementalPanel::valueTyped() {
    const auto value = ParseNumber(typedValue_->text().toStdString(), decimalSep_);
    if (!value) {
        showValue(selected_);  // an unreadable entry shows the value as it was
        return;
    }
    // A readable entry is turned into the nearest slider position, and selectParameter redraws the
    // slider and the text from it. The field therefore ends up showing the stored value, not the
    // text that was typed.
    settings_[selected_] = PositionForValue(selected_, *value, decimalSep_);
    selectParameter(selected_);
}

void SupplementalPanel::activeToggled(int index, bool checked) {
    // The label's enabled state follows the box even while filling, but the active flag changes
    // only on a user toggle.
    valueLabels_[static_cast<std::size_t>(index)]->setEnabled(checked);
    if (!showing_) settings_.active[static_cast<std::size_t>(index)] = checked;
}

void SupplementalPanel::sendToDevice() {
    // The current settings are encoded into one live message, marked KeepAsDefault when the box is
    // checked and Apply otherwise.
    const ParameterUse use = keepAsDefault_->isChecked() ? ParameterUse::KeepAsDefault : ParameterUse::Apply;
    link_.sendLiveCommand({SupplementalMessage(EncodeSupplemental(settings_), use)});
}

void SupplementalPanel::insertIntoSession() {
    if (!session_.isOpen()) return;
    // The new record's SegNum is the table's current record number. Afterwards hidePanel keeps
    // these values as defaults, since no stored record is being edited.
    const auto segNum = static_cast<std::int16_t>(table_.currentRecord());
    structure_.insertSpecial({SupplementalRecord(settings_, segNum)}, InsertKind::Supplemental);
    hidePanel();
}

void SupplementalPanel::updateSession() {
    if (!session_.isOpen()) return;
    // A record number beyond the session is logged, and the panel closes without writing.
    if (editedRecord_ > session_.totalRecords()) {
        emit reported(QStringLiteral("cmdSpclValus_Click"),
                      QStringLiteral("CurrentRecrdNum > TotalNumbrOfRecrds"));
        hidePanel();
        return;
    }
    // The HistoryStep is built over the session before the read and write, and it lives until the
    // method returns.
    const HistoryStep step(session_);
    try {
        const SegmentRecord stored = session_.record(editedRecord_);
        // The stored SegNum is kept. The comparison of the old and new supplemental blocks goes to
        // writeRecords along with the edited record.
        const SegmentRecord edited = SupplementalRecord(settings_, stored.SegNum);
        session_.writeRecords({{editedRecord_, edited}}, SupplementalBlockDiffers(stored, edited),
                             "Update Supplemental Segment");
    } catch (const FileError& e) {
        // A failed write is logged and shown to the user. The table is still refreshed and the
        // panel closed.
        reportFileError(QStringLiteral("cmdSpclValus_Click"), e);
    }
    table_.refresh();
    hidePanel();
}

void SupplementalPanel::hidePanel() {
    // Only a new segment's values become defaults; closing after editing a stored record leaves
    // the defaults untouched.
    if (!editingRecord()) keepDefaults();
    hide();
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "segment_buffer.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <algorithm>
#include <limits>

#include "buffer_code_panel.h"
#include "colour_of_code.h"
#include "common/core/file_error.h"
#include "common/core/number_text.h"
#include "common/core/time_text.h"
#include "common/qt/core_text.h"
#include "common/qt/indexed_name.h"
#include "common/ui/twips.h"
#include "editor/core/field_kinds.h"
#include "editor/core/colour_codes.h"
#include "editor/core/edit_names.h"
#include "editor/core/field_slider.h"
#include "editor/core/field_value_check.h"
#include "editor/core/option_boxes.h"
#include "editor/core/stored_value_repair.h"
#include "field_slider_widget.h"
#include "session/core/segment_coding.h"
#include "session/core/session_document.h"

namespace lumetra {
namespace {

// Undo as the platform binds it, whatever key that is.
bool IsUndoKey(const QKeyEvent& key) {
    return key.matches(QKeySequence::Undo);
}

// Any key that could move the session's history. Besides the platform's undo and redo,
// Ctrl+Shift+Z and Ctrl+Y are matched directly, so both common redo keys are caught whatever the
// platform binds.
bool IsHistoryKey(const QKeyEvent& key) {
    return IsUndoKey(key) || key.matches(QKeySequence::Redo) ||
           key.keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z) ||
           key.keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y);
}


// Layout in twips. The slider sits between the Start and the Finish row.
constexpr int kFieldLeft[kBufferFieldCount] = {8325, 1215, 2115, 3105, 4050, 5220,
                                               1215, 2115, 3105, 4050, 5220, 6480};
// All sizes are in twips and go through px() when placed, so they scale together with scale_.
constexpr int kFieldWidth = 855;
constexpr int kSegNumWidth = 570;
constexpr int kTimeWidth = 1200;
constexpr int kFieldHeight = 300;
constexpr int kSegNumTop = 20;
constexpr int kStartTop = 360;
// The slider band (675 + 450 = 1125) ends 60 twips above the Finish row, and the Start row (360 +
// 300 = 660) ends 15 twips above the band.
constexpr int kFinishTop = 1185;
constexpr int kHeadingTop = 60;
constexpr int kSliderTop = 675;
constexpr int kSliderHeight = 450;
constexpr int kCaptionLeft = 60;
constexpr int kCaptionWidth = 1100;
// The three option rows sit at 1560, 1860 and 2160. The last ends at 2460, before the code panel's
// top at 2520.
constexpr int kOptionTop = 1560;
constexpr int kOptionPitch = 300;
constexpr int kOptionWidth = 1080;
constexpr int kCodePanelTop = 2520;
constexpr int kCodePanelHeight = 600;
// Field 0 at 8325 plus its 570 width gives 8895, so the segment number ends exactly at the
// buffer's right edge.
constexpr int kBufferWidth = 8895;
constexpr int kHeadingSpill = 8;  // pixels a heading may reach past its field

// A column heading placed over the field of the given index.
struct Heading {
    int field;
    const char* text;
};
// Only start-row fields 1 to 5 and the time field 11 have headings. Finish-row fields 6 to 10
// share the left positions of fields 1 to 5, so they sit under the same headings.
constexpr Heading kHeadings[] = {{1, "LFO #1"}, {2, "LF #1 Brite"}, {3, "LFO #2"},
                                 {4, "LF #2  Brite"}, {5, "Sound Pitch"}, {11, "Time"}};

// Indexed by option box number. The captions of the light and sound groups repeat, and the row
// heading tells them apart in the accessible names.
constexpr const char* kOptionCaptions[kOptionBoxCount] = {
    "Active", "Soft on",   "Soft off",    "Sync",          "Active",
    "Soft on", "Soft off", "Bin. Beat",   "Sound Mod.",    "Dual LFOs",
    "Dual B B", "Do Spcl LF1", "Do Spcl Snd", "No BioFd Ctrl", "Do Spcl LF2"};

// What a screen reader calls field `field`: its column's heading and its row ("LFO #1, Start").
QString AccessibleFieldName(int field) {
    if (field == 0) return QStringLiteral("Segment");
    // Finish-row fields map back to their start-row column by subtracting 5. For example, field 8
    // gives column 3, "LFO #2".
    const int column = IsStartRowField(field) || field == kTimeField ? field : field - 5;
    QString heading;
    for (const Heading& h : kHeadings)
        if (h.field == column) heading = QString::fromLatin1(h.text).simplified();
    return heading + (IsStartRowField(field) ? QStringLiteral(", Start") : QStringLiteral(", Finish"));
}

// The values field `field` accepts, as a screen reader reads them.
QString FieldRange(int field, char decimalSep) {
    // The limits come from the same FieldLimits the checks use, formatted with the current decimal
    // separator. Times are shown between kMinTimeTenths and kMaxTimeTenths as minutes:seconds
    // text.
    const FieldType type = FieldTypeOf(field);
    if (type == FieldType::SegNum) return QStringLiteral("The segment shown in the buffer");
    if (type == FieldType::Time)
        return QStringLiteral("From %1 to %2 (minutes:seconds)")
            .arg(FromCore(TimeTextFromTenths(kMinTimeTenths, decimalSep)),
                 FromCore(TimeTextFromTenths(kMaxTimeTenths, decimalSep)));
    const FieldLimits limits = LimitsOf(type);
    return QStringLiteral("From %1 to %2")
        .arg(FromCore(FormatSingle(float(limits.min), decimalSep)), FromCore(FormatSingle(float(limits.max), decimalSep)));
}

// The option rows, left to right; -1 to -4 stand for optSndTable(0..3).
struct OptionRow {
    const char* heading;
    // Room for seven controls; only the first count entries are read.
    int controls[7];
    int count;
};
// Rows are laid out top to bottom in this order, and a control's column is its position within its
// row.
constexpr OptionRow kOptionRows[] = {
    {"Light Frames", {kLightActive, kLightSoftOn, kLightSoftOff, kSync, kDualLfos, kSpecialLfo1, kSpecialLfo2}, 7},
    {"Sound", {kSoundActive, kSoundSoftOn, kSoundSoftOff, kBinBeat, kSoundMod, kDualBinBeats, kSpecialSound}, 7},
    {"Sound Table", {-1, -2, -3, -4, kNoBioFdCtrl}, 5},
};

// A parsed field number; a run of digits too long to parse counts as "a lot".
double FieldNumber(const std::string& cleaned, double whenEmpty, char sep) {
    // An empty field takes its type's whenEmpty value, not zero.
    if (cleaned.empty()) return whenEmpty;
    // Text that will not parse becomes float max, which the callers cap: a frequency stays at
    // float max, a brightness becomes 255 and a pitch 32767.
    return ParseNumber(cleaned, sep).value_or(std::numeric_limits<float>::max());
}

template <typename T>
T ClampTo(double value) {
    // The value is rounded by RoundHalfEven, then clamped into T's range. For example, as uint8_t,
    // -3 becomes 0 and 300 becomes 255.
    return static_cast<T>(std::clamp(RoundHalfEven(value), double(std::numeric_limits<T>::min()),
                                     double(std::numeric_limits<T>::max())));
}

std::string Trimmed(const std::string& text) {
    // Only spaces are trimmed, not tabs. An all-space text becomes empty.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A save counts as a change when any field differs; the time text only when its trimmed text does.
bool Differs(SegmentRecord a, SegmentRecord b) {
    // a and b are copies. SegTime is made equal only so that the whole-record comparison ignores
    // it, and the trimmed time texts are compared on their own first.
    const bool timeDiffers = Trimmed(a.segTimeText()) != Trimmed(b.segTimeText());
    a.SegTime = b.SegTime;
    return timeDiffers || a != b;
}

}  // namespace

// Builds every child widget and records its twip place, then lays them all out once in
// fitToCaptions. The slider stays hidden until a field is selected.
SegmentBuffer::SegmentBuffer(QWidget* parent)
    : QFrame(parent),
      startLabel_(new QLabel(QStringLiteral("Start"), this)),
      finishLabel_(new QLabel(QStringLiteral("Finish"), this)),
      slider_(new FieldSliderWidget(this)) {
    setObjectName("fraBuffer");
    setFrameShape(QFrame::Box);
    auto* title = new QLabel(QStringLiteral("Segment Buffer"), this);
    place(title, {kCaptionLeft, kHeadingTop, kFieldLeft[1] - kCaptionLeft, kFieldHeight});
    startLabel_->setObjectName("lblStart");
    finishLabel_->setObjectName("lblFinish");
    place(startLabel_, {kCaptionLeft, kStartTop, kCaptionWidth, kFieldHeight});
    place(finishLabel_, {kCaptionLeft, kFinishTop, kCaptionWidth, kFieldHeight});
    // Presses on the Start and Finish captions are caught in eventFilter and end the parameter
    // edit.
    startLabel_->installEventFilter(this);
    finishLabel_->installEventFilter(this);
    buildFields();
    buildOptions();
    // Descriptions are set now and set again in setSession, where the decimal separator may
    // change.
    describeFields();
    // Must follow every place() call, since fitToCaptions only positions the widgets already
    // recorded.
    fitToCaptions();

    slider_->hide();
    connect(slider_, &FieldSliderWidget::moved, this, &SegmentBuffer::applySliderValue);
    connect(slider_, &FieldSliderWidget::equalsPressed, this, &SegmentBuffer::copyPartner);
    connect(slider_, &FieldSliderWidget::characterTyped, this, &SegmentBuffer::typeHidden);
    connect(slider_, &FieldSliderWidget::mouseActionBegun, this, &SegmentBuffer::beginSliderAction);
    connect(slider_, &FieldSliderWidget::mouseActionEnded, this, &SegmentBuffer::endSliderAction);

    // No panel exists yet, so this only sets the buffer's fixed height to end at the code panel's
    // top.
    setCodePanelVisible(false);
    shadeBufferRows();
}

void SegmentBuffer::place(QWidget* widget, const QRect& twips, int spill) {
    // Only records the place; no geometry is set until fitToCaptions runs.
    placements_.push_back({widget, twips, spill});
}

// The layout is drawn in twips for an 8-point font; a larger font or a caption wider than
// its place stretches the whole buffer evenly, so every caption fits and nothing moves
// out of its row or column.
void SegmentBuffer::fitToCaptions() {
    // The scale only ever grows from 1, so the buffer is never drawn smaller than its twip layout.
    scale_ = 1.0;
    for (const Placement& p : placements_) {
        const bool captioned = qobject_cast<QLabel*>(p.widget) || qobject_cast<QAbstractButton*>(p.widget);
        if (!captioned) continue;
        const QSize need = p.widget->minimumSizeHint();
        // The spill is taken off twice because a heading may widen by kHeadingSpill on each side.
        // For example, a heading needing 80 px over a field Px gives as 57 px, with 8 px spill,
        // needs (80 - 16) / 57 ≈ 1.12.
        scale_ = std::max(scale_, double(need.width() - 2 * p.spill) / Px(p.twips.width()));
        scale_ = std::max(scale_, double(need.height()) / Px(p.twips.height()));
    }
    // Each field must also hold a line of the font plus 6 px. With a 20 px line and a 300-twip
    // field that Px gives as 20 px, the scale becomes 26 / 20 = 1.3.
    scale_ = std::max(scale_, double(QFontMetrics(font()).height() + 6) / Px(kFieldHeight));
    // Every placed widget, captioned or not, uses the same scale, so rows and columns stay
    // aligned.
    for (const Placement& p : placements_)
        p.widget->setGeometry(px(p.twips.left()) - p.spill, px(p.twips.top()),
                              px(p.twips.width()) + 2 * p.spill, px(p.twips.height()));
}

void SegmentBuffer::buildFields() {
    for (const Heading& h : kHeadings) {
        auto* label = new QLabel(h.text, this);
        label->setAlignment(Qt::AlignCenter);
        // Centred over its field, free to spill into the gaps beside it.
        const int width = h.field == kTimeField ? kTimeWidth : kFieldWidth;
        place(label, {kFieldLeft[h.field], kHeadingTop, width, kFieldHeight}, kHeadingSpill);
    }
    for (int f = 0; f < kBufferFieldCount; ++f) {
        auto* field = new QLineEdit(this);
        field->setObjectName(Indexed("txtSegPram", f));
        // Field 0, the segment number, is narrow, the time field is wide, and every other field
        // shares kFieldWidth.
        const int width = f == 0 ? kSegNumWidth : f == kTimeField ? kTimeWidth : kFieldWidth;
        const int top = f == 0 ? kSegNumTop : IsStartRowField(f) ? kStartTop : kFinishTop;
        place(field, {kFieldLeft[f], top, width, kFieldHeight});
        // The segment number is display only; populateBuffer and saveBuffer set it.
        field->setReadOnly(f == 0);
        field->setAccessibleName(AccessibleFieldName(f));
        // Clicks, keys and focus loss on a field drive its selection and validation through
        // eventFilter.
        field->installEventFilter(this);
        fields_[static_cast<std::size_t>(f)] = field;
    }
}

void SegmentBuffer::buildOptions() {
    int top = kOptionTop;
    for (const OptionRow& row : kOptionRows) {
        place(new QLabel(row.heading, this), {kCaptionLeft, top, kCaptionWidth, kFieldHeight});
        // The row's heading is only painted beside the boxes; their names carry it.
        const QString group = QString::fromLatin1(row.heading) + QStringLiteral(", ");
        for (int i = 0; i < row.count; ++i) {
            const int control = row.controls[i];
            QAbstractButton* button;
            if (control < 0) {
                // -1 to -4 become tables 0 to 3. For example, -3 gives -(-3) - 1 = 2.
                const int table = -control - 1;
                auto* radio = new QRadioButton(QStringLiteral("Table%1").arg(table + 1), this);
                radio->setObjectName(Indexed("optSndTable", table));
                // Choosing a sound table commits at once, just as an option box does through
                // optionClicked.
                connect(radio, &QRadioButton::clicked, this, &SegmentBuffer::commitEdit);
                radio->installEventFilter(this);
                soundTables_[static_cast<std::size_t>(table)] = radio;
                button = radio;
            } else {
                auto* box = new QCheckBox(kOptionCaptions[control], this);
                box->setObjectName(Indexed("chkSegCtrl", control));
                connect(box, &QCheckBox::clicked, this, &SegmentBuffer::optionClicked);
                box->installEventFilter(this);
                checks_[static_cast<std::size_t>(control)] = box;
                button = box;
            }
            button->setAccessibleName(group + button->text());
            // Columns start at field 1's left edge and step by the option width, so the seventh
            // control sits at 1215 + 6 × 1080 = 7695.
            place(button, {kFieldLeft[1] + i * kOptionWidth, top, kOptionWidth, kFieldHeight});
        }
        top += kOptionPitch;
    }
    // Table1 is checked from the start.
    soundTables_[0]->setChecked(true);
}

void SegmentBuffer::setSession(SessionDocument* session, char decimalSep) {
    sliderStep_.reset();  // a drag's step belongs to the session it began in
    session_ = session;
    decimalSep_ = decimalSep;
    // The field descriptions contain numbers written with the separator, so they are rebuilt for
    // the new one.
    describeFields();
}

void SegmentBuffer::describeFields() {
    for (int f = 0; f < kBufferFieldCount; ++f)
        fields_[static_cast<std::size_t>(f)]->setAccessibleDescription(FieldRange(f, decimalSep_));
}

bool SegmentBuffer::sessionOpen() const { return session_ && session_->isOpen(); }

QString SegmentBuffer::text(int field) const { return fields_[static_cast<std::size_t>(field)]->text(); }

// Falls back to table 0 if no radio button is checked.
int SegmentBuffer::soundTable() const {
    for (int t = 0; t < kSoundTableCount; ++t)
        if (soundTables_[static_cast<std::size_t>(t)]->isChecked()) return t;
    return 0;
}

void SegmentBuffer::setCodePanelVisible(bool visible) {
    // The panel is created the first time it is shown and then kept. It starts with the code last
    // derived by readFields.
    if (visible && !codePanel_) {
        codePanel_ = new BufferCodePanel(this);
        codePanel_->setGeometry(0, px(kCodePanelTop), px(kBufferWidth), px(kCodePanelHeight));
        codePanel_->showCode(code_);
    }
    if (codePanel_) codePanel_->setVisible(visible);
    // The buffer's height includes the panel only while the panel is visible.
    setFixedSize(px(kBufferWidth), px(visible ? kCodePanelTop + kCodePanelHeight : kCodePanelTop));
}

// recordNumber is in-out. A number outside 1..total is clamped and the caller sees the clamped
// value; for example, 9 with 7 records loads record 7.
void SegmentBuffer::populateBuffer(int& recordNumber, bool updateAfter) {
    if (!sessionOpen()) return;
    const QString context = QStringLiteral("PopulateBuffer(%1)").arg(recordNumber);
    const int total = session_->totalRecords();
    if (recordNumber > total) {
        emit reported(context, QStringLiteral(" 'RecordNumbr' > 'TotalNumbrOfRecrds' "));
        recordNumber = total;
    }
    if (recordNumber < 1) {
        emit reported(context, QStringLiteral(" 'RecordNumbr' > 1 "));
        recordNumber = 1;
    }
    SegmentRecord record = session_->record(recordNumber);
    // While populating_ is set, commitEdit, validateField, optionClicked and applySliderValue
    // return early, so showing a record never saves it.
    populating_ = true;
    currentRecord_ = recordNumber;
    holdsSpecial_ = !record.isRegular();
    if (holdsSpecial_) {
        // Special segments have editors of their own: the fields show nothing, so that no
        // value of another segment stands there. (Set empty, not cleared: a cleared field
        // would count as typed in.)
        fields_[0]->setText(QStringLiteral("x"));
        for (int f = 1; f < kBufferFieldCount; ++f)
            fields_[static_cast<std::size_t>(f)]->setText(QString());
        for (QCheckBox* box : checks_) box->setChecked(false);
        populating_ = false;
        shadeBufferRows();
        return;
    }
    // Stored values are repaired before they are shown, and editor_ keeps that repaired copy as
    // the base that later reads update.
    record = RepairStoredValues(record, decimalSep_);
    editor_ = record;
    auto number = [this](float value) { return FromCore(FormatSingle(value, decimalSep_)); };
    const QString values[kBufferFieldCount] = {
        QString::number(record.SegNum),      number(record.Ch1FreqStart), QString::number(record.Ch1BriteStart),
        number(record.Ch2FreqStart),         QString::number(record.Ch2BriteStart),
        QString::number(record.PitchStart),  number(record.Ch1FreqFinish),
        QString::number(record.Ch1BriteFinish), number(record.Ch2FreqFinish),
        QString::number(record.Ch2BriteFinish), QString::number(record.PitchFinish),
        FromCore(record.segTimeText())};
    for (int f = 0; f < kBufferFieldCount; ++f) fields_[static_cast<std::size_t>(f)]->setText(values[f]);

    // The three flag bytes decode into the checks of all option boxes and the one chosen sound
    // table.
    const OptionChecks checks = ChecksFromOptionBits({record.OptFlagsA, record.OptFlagsB, record.KindFlags});
    for (int box = 0; box < kOptionBoxCount; ++box)
        checks_[static_cast<std::size_t>(box)]->setChecked(checks.optionBoxes[static_cast<std::size_t>(box)]);
    soundTables_[static_cast<std::size_t>(checks.soundTable)]->setChecked(true);

    // A box counts as on only when it is checked and neither it nor a parent up to the buffer is
    // disabled.
    auto on = [this](int box) {
        QCheckBox* b = checks_[static_cast<std::size_t>(box)];
        return b->isChecked() && b->isEnabledTo(this);
    };
    // Sync is disabled while Dual LFOs is checked.
    checks_[kSync]->setEnabled(!checks_[kDualLfos]->isChecked());
    // Channel 2's frequency fields open when either dual option is on and enabled.
    enableChannel2(on(kDualLfos) || on(kDualBinBeats));
    populating_ = false;
    shadeBufferRows();
    // With updateAfter, the shown values are read back into editor_, the code is derived, and
    // segmentEdited may be emitted.
    if (updateAfter) updateSegmentFields();
}

// Reads every field into record, packs the option bits and derives the device code. With
// fillEmptyFrequencies, an empty frequency field also gets 0.5 written back into its text.
void SegmentBuffer::readFields(SegmentRecord& record, bool fillEmptyFrequencies) {
    bool whole = false;
    const int segmentNumber = text(0).toInt(&whole);
    // A segment number that is not a whole number leaves record.SegNum as it was.
    if (whole) record.SegNum = ClampTo<std::int16_t>(segmentNumber);
    // Field-number tables: frequencies are fields 1, 3, 6 and 8, brightnesses 2, 4, 7 and 9, and
    // the loop handles pitch (5 and 10) directly.
    float* frequencies[kBufferFieldCount] = {};
    frequencies[1] = &record.Ch1FreqStart;
    frequencies[3] = &record.Ch2FreqStart;
    frequencies[6] = &record.Ch1FreqFinish;
    frequencies[8] = &record.Ch2FreqFinish;
    std::uint8_t* brightnesses[kBufferFieldCount] = {};
    brightnesses[2] = &record.Ch1BriteStart;
    brightnesses[4] = &record.Ch2BriteStart;
    brightnesses[7] = &record.Ch1BriteFinish;
    brightnesses[9] = &record.Ch2BriteFinish;
    for (int f = 1; f < kTimeField; ++f) {
        const FieldType type = FieldTypeOf(f);
        const std::string cleaned = CleanNumberText(text(f).toStdString(), decimalSep_);
        const double value = FieldNumber(cleaned, LimitsOf(type).whenEmpty, decimalSep_);
        if (type == FieldType::Frequency) {
            if (cleaned.empty() && fillEmptyFrequencies)
                fields_[static_cast<std::size_t>(f)]->setText(FromCore(FormatSingle(0.5f, decimalSep_)));
            *frequencies[f] = static_cast<float>(std::min(value, double(std::numeric_limits<float>::max())));
        } else if (type == FieldType::Brightness) {
            *brightnesses[f] = ClampTo<std::uint8_t>(value);
        } else {
            (f == 5 ? record.PitchStart : record.PitchFinish) = ClampTo<std::int16_t>(value);
        }
    }
    record.setSegTime(ToCore(text(kTimeField)));

    OptionBoxValues checks{};
    for (int box = 0; box < kOptionBoxCount; ++box)
        checks[static_cast<std::size_t>(box)] = checks_[static_cast<std::size_t>(box)]->isChecked();
    // True only when the shown segment number equals the session's record count, that is, for the
    // final segment.
    const bool last = sessionOpen() && whole && segmentNumber == session_->totalRecords();
    const OptionBits bits = OptionBitsFromChecks(checks, soundTable(), last);
    // The bits are packed into the record before its code is taken, so the code reflects the boxes
    // as they are shown.
    PackSegmentBytes(record, &bits);
    code_ = record.deviceCode();
    if (codePanel_) codePanel_->showCode(code_);
}

void SegmentBuffer::updateSegmentFields() {
    // A special segment's code is its editor's business; the empty fields code nothing.
    if (holdsSpecial_) return;
    // Empty frequency texts are left empty here; only saveBuffer fills them.
    readFields(editor_, false);
    // No live updates while the thumb is being dragged.
    if (!slider_->mouseHeld()) emit segmentEdited();
}

void SegmentBuffer::saveBuffer(int recordNumber) {
    const QString context = QStringLiteral("SaveBuffer(%1)").arg(recordNumber);
    if (!sessionOpen()) return;
    // Out-of-range numbers are logged and nothing is written, before the try is reached.
    const int total = session_->totalRecords();
    if (recordNumber < 1) {
        emit reported(context, QStringLiteral("RecordNum < 1 ... No Save"));
        return;
    }
    if (recordNumber > total) {
        emit reported(context, QStringLiteral("RecordNum > TotalNumbrOfRecrds (%1)... No Save").arg(total));
        return;
    }
    try {
        const SegmentRecord stored = session_->record(recordNumber);
        // Special segments are never written through the editor.
        if (!stored.isRegular()) return;
        // The segment number shown is made to follow the record being saved.
        if (text(0).toInt() != recordNumber) fields_[0]->setText(QString::number(recordNumber));
        // Typing not yet accepted goes in only as the field's check leaves it.
        for (int f = 1; f < kBufferFieldCount; ++f)
            if (fields_[static_cast<std::size_t>(f)]->isModified()) checkField(f);
        // The code is derived afresh, so the file always holds the code of what is shown.
        readFields(editor_, true);
        SegmentRecord record = editor_;
        record.SegNum = static_cast<std::int16_t>(recordNumber);
        // Differs decides whether the write counts as a change, and SegmentEditName names the edit
        // from the stored and the new record.
        session_->writeRecords({{recordNumber, record}}, Differs(record, stored), SegmentEditName(stored, record));
    } catch (const FileError& e) {
        emit reported(context, ErrorText(e));
        return;
    }
    // Reached only after a write; every early return and every caught error skips the signal.
    emit recordSaved(recordNumber);
}

void SegmentBuffer::commitEdit() {
    if (populating_) return;
    updateSegmentFields();
    // With no session or no current record, the edit still updates editor_ and the code, but
    // nothing is saved.
    if (!sessionOpen() || currentRecord_ < 1) return;
    // A field accepted is one undo step, with what the window writes on its account.
    const HistoryStep step(*session_);
    saveBuffer(currentRecord_);
}

void SegmentBuffer::enableSegmentBuffer(bool enabled) {
    setEnabled(enabled);
    // A disabled buffer shows "x" as its segment number, as a special segment does.
    if (!enabled) fields_[0]->setText(QStringLiteral("x"));
    shadeBufferRows();
}

void SegmentBuffer::endParameterEdit() {
    slider_->hide();
    setAllMode_ = false;
    emit parameterEditEnded();
}

bool SegmentBuffer::beginSetAll(int column) {
    selectField(column);
    // Set All holds only when a parameter field (1 or more) got selected. Otherwise the caller
    // gets false and no blink starts.
    setAllMode_ = selectedField_ >= 1;
    return setAllMode_;
}

void SegmentBuffer::selectField(int column) {
    // Any edit under way ends first, so at most one field's slider is shown.
    endParameterEdit();
    const std::optional<FieldSelection> selection =
        SelectField(column, text(std::clamp(column, 0, kTimeField)).toStdString(), decimalSep_);
    // A column that cannot be selected leaves no field selected (0).
    selectedField_ = selection ? column : 0;
    if (selection) {
        if (selection->rewrittenText)
            fields_[static_cast<std::size_t>(column)]->setText(FromCore(*selection->rewrittenText));
        const SliderSetup& setup = selection->slider;
        slider_->setUp(FieldTypeOf(column), setup);
        slider_->setAccessibleName(AccessibleFieldName(column));
        slider_->setAccessibleDescription(QStringLiteral("Sets ") + AccessibleFieldName(column));
        slider_->setGeometry(px(setup.left), px(kSliderTop), px(setup.width), px(kSliderHeight));
        slider_->show();
        slider_->raise();
    }
    shadeBufferRows();
    // Rewritten text is saved only after the slider has been set up for it.
    if (selection && selection->rewrittenText) commitEdit();
}

bool SegmentBuffer::discardTyping() {
    bool discarded = false;
    for (QLineEdit* field : fields_) {
        if (!field->isModified()) continue;
        const QString typed = field->text();
        // The field's own undo reaches back to the text the program last put there; setting
        // that text again leaves nothing to redo, so the typing is gone for good.
        while (field->isUndoAvailable()) field->undo();
        // Setting the text clears the field's modified flag and its undo history.
        field->setText(field->text());
        // True only if some field's text actually went back to something other than the typing.
        discarded = discarded || field->text() != typed;
    }
    return discarded;
}

void SegmentBuffer::validateField(int field) {
    if (populating_) return;
    // The segment number is read-only, so it is never checked or saved from here.
    if (FieldTypeOf(field) == FieldType::SegNum) return;
    checkField(field);
    // An accepted field is saved at once.
    commitEdit();
}

void SegmentBuffer::checkField(int field) {
    const FieldType type = FieldTypeOf(field);
    const std::string typed = text(field).toStdString();
    // Time text is normalised. A number goes through its type's check, and the text the check
    // returns replaces what was typed.
    const std::string checked = type == FieldType::Time ? NormalizeTimeText(typed, decimalSep_)
                                                        : CheckNumberField(type, typed, decimalSep_).text;
    fields_[static_cast<std::size_t>(field)]->setText(FromCore(checked));
    // The slider under the field stands on the accepted value, so its next step starts there.
    if (field == selectedField_)
        if (const std::optional<FieldSelection> selection =
                SelectField(field, checked, decimalSep_))
            slider_->placeValue(selection->slider.value);
}

void SegmentBuffer::applySliderValue(int value) {
    // Ignored when no field is selected or while a record is being shown.
    if (selectedField_ < 1 || populating_) return;
    const QString text = FromCore(FieldTextFromSlider(FieldTypeOf(selectedField_), value, decimalSep_));
    fields_[static_cast<std::size_t>(selectedField_)]->setText(text);
    // In Set All mode the value goes to the range editor for the whole range instead of the
    // buffer's own record.
    if (setAllMode_) emit massChangeRequested(selectedField_, text);
    else commitEdit();
}

void SegmentBuffer::beginSliderAction() {
    // One history step spans the whole drag, so every value it writes undoes together. Resetting
    // first closes any step left open.
    sliderStep_.reset();
    if (session_) sliderStep_.emplace(*session_);
}

void SegmentBuffer::endSliderAction() { sliderStep_.reset(); }

void SegmentBuffer::copyPartner() {
    // Copying from the partner field applies only to the buffer's own record, never in Set All.
    if (setAllMode_) return;
    const int partner = PartnerField(selectedField_);
    // 0 means the selected field has no partner.
    if (partner == 0) return;
    const std::optional<CheckedValue> copied =
        CopyPartnerValue(selectedField_, text(partner).toStdString(), decimalSep_);
    if (!copied) return;
    fields_[static_cast<std::size_t>(selectedField_)]->setText(FromCore(copied->text));
    // The slider is placed on the copied value so that its next step starts there.
    slider_->placeValue(SliderValueOf(FieldTypeOf(selectedField_), copied->value));
    commitEdit();
}

void SegmentBuffer::typeHidden(char character) {
    // Each typed character feeds typedKeys_, and only a completed sequence shows or hides the
    // conversion tools.
    switch (typedKeys_.Type(character)) {
        case HiddenKeyEffect::ShowConversionTools: emit conversionToolsShown(true); break;
        case HiddenKeyEffect::HideConversionTools: emit conversionToolsShown(false); break;
        case HiddenKeyEffect::None: break;
    }
}

void SegmentBuffer::optionClicked() {
    if (populating_) return;
    // The checked and enabled state of every box goes to ApplyOptionInterplay. Only the enabled
    // states it returns are applied; the checks stay as clicked.
    OptionControls controls;
    for (int box = 0; box < kOptionBoxCount; ++box) {
        const QCheckBox* b = checks_[static_cast<std::size_t>(box)];
        controls.checked[static_cast<std::size_t>(box)] = b->isChecked();
        controls.enabled[static_cast<std::size_t>(box)] = b->isEnabledTo(this);
    }
    // Table 0's enabled state stands for all four tables, which are enabled together below.
    controls.soundTablesEnabled = soundTables_[0]->isEnabledTo(this);
    controls.ch2FreqEnabled = fields_[3]->isEnabledTo(this);
    controls = ApplyOptionInterplay(controls);
    for (int box = 0; box < kOptionBoxCount; ++box)
        checks_[static_cast<std::size_t>(box)]->setEnabled(controls.enabled[static_cast<std::size_t>(box)]);
    for (QRadioButton* table : soundTables_) table->setEnabled(controls.soundTablesEnabled);
    enableChannel2(controls.ch2FreqEnabled);
    shadeBufferRows();
    // An option change is saved just like a field edit.
    commitEdit();
}

// Without a second LFO or binaural beat, channel 2 follows channel 1.
void SegmentBuffer::enableChannel2(bool enabled) {
    // Fields 3 and 8 are channel 2's start and finish frequencies.
    fields_[3]->setEnabled(enabled);
    fields_[8]->setEnabled(enabled);
}

void SegmentBuffer::shadeBufferRows() {
    for (int f = 1; f < kBufferFieldCount; ++f) {
        QLineEdit* field = fields_[static_cast<std::size_t>(f)];
        // A disabled buffer greys every field, so that none looks editable.
        const FieldShade shade =
            ShadeOfField(f, selectedField_, isEnabled() && field->isEnabledTo(this));
        QPalette palette = field->palette();
        // All three colour groups get the same colours, so a field looks alike whether focused,
        // unfocused or disabled.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(group, QPalette::Base, ColourOfCode(shade.back));
            palette.setColor(group, QPalette::Text, ColourOfCode(shade.fore));
        }
        field->setPalette(palette);
    }
}

bool SegmentBuffer::startValuesInUse() const {
    // True when field 1's shade comes out with the kSysWindow background.
    return ShadeOfField(1, selectedField_, fields_[1]->isEnabledTo(this)).back == kSysWindow;
}

int SegmentBuffer::fieldIndexOf(QObject* watched) const {
    const auto it = std::find(fields_.begin(), fields_.end(), watched);
    // -1 for any object that is not one of the buffer's fields.
    return it == fields_.end() ? -1 : int(it - fields_.begin());
}

bool SegmentBuffer::optionRightPress(QObject* watched, QEvent* event) {
    // Only right-button presses count; every other event returns false and goes on to the other
    // handlers.
    if (event->type() != QEvent::MouseButtonPress ||
        static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
        return false;
    const auto box = std::find(checks_.begin(), checks_.end(), watched);
    const auto table = std::find(soundTables_.begin(), soundTables_.end(), watched);
    if (box == checks_.end() && table == soundTables_.end()) return false;
    const auto* control = static_cast<QAbstractButton*>(watched);
    // A press on a disabled control is swallowed without a copy.
    if (!control->isEnabled()) return true;
    // A box passes its index and check state, a table only its index.
    if (box != checks_.end()) emit optionRightPressed(int(box - checks_.begin()), control->isChecked());
    else emit soundTableRightPressed(int(table - soundTables_.begin()));
    return true;
}

bool SegmentBuffer::eventFilter(QObject* watched, QEvent* event) {
    if (optionRightPress(watched, event)) return true;
    // A press on Start or Finish ends the parameter edit and refreshes the code, and the press
    // goes no further.
    if ((watched == startLabel_ || watched == finishLabel_) && event->type() == QEvent::MouseButtonPress) {
        endParameterEdit();
        updateSegmentFields();
        return true;
    }
    const int field = fieldIndexOf(watched);
    // Events of the other watched objects go to the base filter.
    if (field < 0) return QFrame::eventFilter(watched, event);
    // Undo and redo belong to the session: the keys reach the Edit menu. Only typing not yet
    // accepted is the field's, and undo takes it back without a step of the session's.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        IsHistoryKey(*static_cast<QKeyEvent*>(event))) {
        const bool typing = IsUndoKey(*static_cast<QKeyEvent*>(event)) &&
                            fields_[static_cast<std::size_t>(field)]->isModified();
        // Accepting the override only for undo of pending typing keeps that key from the menu
        // shortcut, so its KeyPress comes back here and discards the typing. Every other history
        // key is left to the menu.
        if (event->type() == QEvent::ShortcutOverride)
            event->setAccepted(typing);
        else if (typing)
            discardTyping();
        return true;
    }
    switch (event->type()) {
        case QEvent::MouseButtonRelease:
            // Releasing the left button on a field selects it and shows its slider.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) selectField(field);
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString typed = key->text();
            // Keys that type a single ASCII character also feed the hidden key sequence.
            if (typed.size() == 1 && typed[0].unicode() < 128) typeHidden(typed[0].toLatin1());
            // Return or Enter accepts the field without leaving it.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) validateField(field);
            break;
        }
        case QEvent::FocusOut:
            // A context menu taking the focus is not leaving the field.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) validateField(field);
            break;
        default: break;
    }
    // Returning false lets the field handle the event as usual after these actions.
    return false;
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The "Segment Buffer" (fraBuffer): the editor of the current segment. Twelve fields
// txtSegPram(0..11), the option boxes chkSegCtrl(0..14) and optSndTable(0..3), the slider
// HSlider1 under the selected field and the device-code panel fraBfrCodeVal. It moves one
// record at a time between the open session file and these controls.
#pragma once

#include <QFrame>
#include <QRect>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "buffer_link.h"
#include "common/ui/twips.h"
#include "editor/core/field_kinds.h"
#include "editor/core/hidden_keys.h"
#include "session/core/option_interplay_bits.h"
#include "session/core/segment_record.h"
#include "session/core/session_document.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace lumetra {

class BufferCodePanel;
class FieldSliderWidget;

class SegmentBuffer : public QFrame {
    Q_OBJECT
public:
    explicit SegmentBuffer(QWidget* parent = nullptr);

    // The open session, or nullptr for none; decimalSep is the PC's ('.' or ',').
    void setSession(SessionDocument* session, char decimalSep);

    // Loads record `recordNumber` into the controls. An out-of-range number is
    // corrected in place and logged. updateAfter = false leaves the device code as it was.
    void populateBuffer(int& recordNumber, bool updateAfter = true);
    // Stores the controls into record `recordNumber` of the session file at once.
    void saveBuffer(int recordNumber);
    // Re-derives the device bytes from the controls and shows them.
    void updateSegmentFields();
    // A special segment disables the whole buffer; txtSegPram(0) then shows "x".
    void enableSegmentBuffer(bool enabled);
    // A click on a field: selects it for the slider (0 hides the slider).
    void selectField(int column);
    // Hides the slider and ends Set All (the window hides its own dialogs
    // on parameterEditEnded).
    void endParameterEdit();
    // Set All of parameter `column` (1 to 11): the slider set up as for the field, its moves
    // then asked of the range through massChangeRequested. False when nothing was selected.
    bool beginSetAll(int column);
    bool setAllMode() const { return setAllMode_; }
    // Undo of typing not yet accepted: every field returns to its accepted text, and no
    // step of the session is made. False when no field showed other text.
    bool discardTyping();
    // "View Buffer Codes".
    void setCodePanelVisible(bool visible);

    int currentRecord() const { return currentRecord_; }
    int selectedField() const { return selectedField_; }
    bool populating() const { return populating_; }
    // The segment as edited, with its derived device bytes.
    const SegmentRecord& editorBuffer() const { return editor_; }
    // The start row is edited while txtSegPram(1) has the normal window background; the
    // finish row otherwise.
    bool startValuesInUse() const;

signals:
    // A finding for the log: the procedure's context and the message.
    void reported(const QString& context, const QString& message);
    // The segment in the buffer changed; with real-time viewing on it goes to the device.
    void segmentEdited();
    // Record `recordNumber` was written to the session file; its table row needs repainting.
    void recordSaved(int recordNumber);
    // "KESTRAL" shows the conversion tools, "GLYPH" hides them again.
    void conversionToolsShown(bool shown);
    // The parameter edit ended: the window hides its pending dialogs and ends any Set All blink.
    void parameterEditEnded();
    // In Set All the slider's value, as field text, goes to every segment of the range; the
    // buffer itself stores nothing then.
    void massChangeRequested(int field, const QString& value);
    // Right-button presses: chkSegCtrl(box) or optSndTable(table) onto the range.
    void optionRightPressed(int box, bool checked);
    void soundTableRightPressed(int table);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFields();
    void buildOptions();
    // Where a control stands, in twips, widened by `spill` pixels on each side.
    void place(QWidget* widget, const QRect& twips, int spill = 0);
    void fitToCaptions();
    // Each field's accessible description: the values it accepts, in the PC's notation.
    void describeFields();
    int px(int twips) const { return int(twips * scale_ / kTwipsPerPixel + 0.5); }
    int fieldIndexOf(QObject* watched) const;
    QString text(int field) const;
    // The field values as a record would hold them; frequencies left empty become 0.5 in place.
    void readFields(SegmentRecord& record, bool fillEmptyFrequencies);
    int soundTable() const;
    // Enter or leaving the field: its text checked, then stored.
    void validateField(int field);
    // The field's text rewritten as its check accepts it (clamped, cleaned, formatted).
    void checkField(int field);
    // An accepted edit: re-code, and store the buffer in its record.
    void commitEdit();
    void applySliderValue(int value);
    // A mouse button held on the slider: the edits until it comes up are one user action
    // (one drag, one step of the history).
    void beginSliderAction();
    void endSliderAction();
    void copyPartner();
    void typeHidden(char character);
    void optionClicked();
    bool optionRightPress(QObject* watched, QEvent* event);
    void enableChannel2(bool enabled);
    void shadeBufferRows();
    bool sessionOpen() const;

    std::array<QLineEdit*, kBufferFieldCount> fields_{};
    std::array<QCheckBox*, kOptionBoxCount> checks_{};
    std::array<QRadioButton*, 4> soundTables_{};
    QLabel* startLabel_;
    QLabel* finishLabel_;
    FieldSliderWidget* slider_;
    // Made the first time the codes are viewed; until then the codes it would show are kept.
    BufferCodePanel* codePanel_ = nullptr;
    DeviceCode code_{};
    struct Placement {
        QWidget* widget;
        QRect twips;
        int spill;
    };
    std::vector<Placement> placements_;
    double scale_ = 1.0;  // how far the twips layout is stretched for the font and captions

    SessionDocument* session_ = nullptr;
    std::optional<HistoryStep> sliderStep_;
    char decimalSep_ = '.';
    SegmentRecord editor_;
    HiddenKeySequence typedKeys_;
    int currentRecord_ = 0;
    int selectedField_ = 0;
    bool populating_ = false;
    bool holdsSpecial_ = false;  // the current record is a special segment
    bool setAllMode_ = false;
};

// The table's hand-over of the current segment, into this buffer.
class SegmentBufferLink : public BufferLink {
public:
    explicit SegmentBufferLink(SegmentBuffer& buffer) : buffer_(buffer) {}
    void saveBuffer(int record) override { buffer_.saveBuffer(record); }
    void populateBuffer(int& record) override { buffer_.populateBuffer(record); }

private:
    SegmentBuffer& buffer_;
};

}  // namespace lumetra

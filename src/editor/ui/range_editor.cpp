// SPDX-License-Identifier: GPL-3.0-or-later
#include "range_editor.h"

#include <algorithm>
#include <functional>

#include "common/core/file_error.h"
#include "common/qt/core_text.h"
#include "common/ui/message_boxes.h"
#include "editor/core/edit_names.h"
#include "editor/core/table_grid.h"
#include "segment_buffer.h"
#include "session/core/session_document.h"
#include "session_table.h"

namespace lumetra {
namespace {

// Half-period of the Set All blink. tick adds up the elapsed milliseconds and flips the heading's
// opacity each time the sum reaches 200, so a full cycle from transparent back to opaque takes at
// least 400 ms.
constexpr int kBlinkMs = 200;


}  // namespace

// The editor keeps references only, so the session, table, buffer and boxes must outlive it. All
// range edits reach it through the signals connected here.
RangeEditor::RangeEditor(SessionDocument& session, SessionTable& table, SegmentBuffer& buffer,
                         MessageBoxes& boxes, char decimalSep, QObject* parent)
    : QObject(parent),
      session_(session),
      table_(table),
      buffer_(buffer),
      boxes_(boxes),
      decimalSep_(decimalSep) {
    connect(&table_, &SessionTable::setAllHeadingClicked, this, &RangeEditor::startSetAll);
    // A parameter edit that ends by any route, such as another field being chosen or a
    // Start/Finish caption being clicked, stops the blink and makes every heading opaque again.
    connect(&buffer_, &SegmentBuffer::parameterEditEnded, this, &RangeEditor::endSetAll);
    // Slider moves made in Set All mode arrive here with the field number and its new text.
    connect(&buffer_, &SegmentBuffer::massChangeRequested, this, &RangeEditor::massChange);
    // Right presses on an enabled option box or sound table copy that control's state onto the
    // selected range.
    connect(&buffer_, &SegmentBuffer::optionRightPressed, this, &RangeEditor::copyOptionBox);
    connect(&buffer_, &SegmentBuffer::soundTableRightPressed, this, &RangeEditor::copySoundTable);
}

void RangeEditor::startSetAll(int index) {
    // Only headings 1 to kTimeColumn exist. A click with no open session, or outside that range,
    // is ignored and leaves any running blink as it was.
    if (!session_.isOpen() || index < 1 || index > kTimeColumn) return;
    // The buffer ends the edit under way first, which leaves every heading opaque.
    if (!buffer_.beginSetAll(index)) return;
    // The blink starts opaque with a fresh count, so the first change to transparent comes a full
    // kBlinkMs after the click.
    blinking_ = index;
    blinkElapsed_ = 0;
    headingOpaque_ = true;
}

void RangeEditor::endSetAll() {
    blinking_ = 0;
    blinkElapsed_ = 0;
    headingOpaque_ = true;
    // Every heading is reset, because the last flip may have left the blinking one transparent and
    // blinking_ no longer records which one it was.
    for (int k = 1; k <= kTimeColumn; ++k) table_.setHeadingOpaque(k, true);
}

void RangeEditor::tick(int elapsedMs) {
    if (blinking_ == 0) return;
    blinkElapsed_ += elapsedMs;
    // With 150 ms ticks the sum is 150 and then 300. The flip happens on the second tick and the
    // extra 100 is dropped on reset, so flips come every 300 ms.
    if (blinkElapsed_ < kBlinkMs) return;
    blinkElapsed_ = 0;
    headingOpaque_ = !headingOpaque_;
    table_.setHeadingOpaque(blinking_, headingOpaque_);
}

void RangeEditor::massChange(int field, const QString& value) {
    // The whole Set All write happens inside one history step.
    const HistoryStep step(session_);
    std::vector<SegmentRecord> records;
    if (!readSession(records)) return;
    // The core applies the text to the selected range of this copy. If it reports an error, the
    // function returns before store, so nothing is written.
    const MassChangeResult result = DoMassChange(records, captions(), field, value.toStdString(), decimalSep_);
    if (result.error) {
        emit reported(QStringLiteral("HSlider1_Change"), QStringLiteral("Value passed is not numeric"));
        return;
    }
    // store has already reported a failed write, so the buffer and the table are left untouched.
    if (!store(result.edit, records, "Set All " + FieldName(field))) return;
    // The buffer's own segment takes the value only as a member of the range; outside it
    // the buffer goes back to what its record holds.
    const RecordRange range = result.edit.range;
    const int current = buffer_.currentRecord();
    // A current record outside the edited range is only logged; the reload below runs either way.
    if (current < range.start || current > range.finish) {
        emit reported(QStringLiteral("HSlider1_Change"),
               QStringLiteral("%1-%2 txtSegPram(%3) out of bounds.").arg(range.start).arg(range.finish).arg(current));
    }
    reloadBuffer();
    // front and back are used as the lowest and highest changed records, the same sorted order the
    // binary search in copyOntoRange relies on.
    if (!result.edit.changed.empty()) table_.refreshRecords(result.edit.changed.front(), result.edit.changed.back());
}

void RangeEditor::copyOptionBox(int box, bool checked) {
    copyOntoRange([&](std::vector<SegmentRecord>& records) {
        return CopyOptionBoxToRange(records, captions(), box, checked, decimalSep_);
    }, "Copy Option to Range");
}

void RangeEditor::copySoundTable(int table) {
    copyOntoRange([&](std::vector<SegmentRecord>& records) {
        return CopySoundTableToRange(records, captions(), table);
    }, "Copy Sound Table to Range");
}

// Shared path for both right-button copies: one history step, a fresh copy of the session, the
// core's edit, the write-back, then a reload of the buffer only if its own record changed, and a
// repaint.
void RangeEditor::copyOntoRange(const std::function<RangeEditResult(std::vector<SegmentRecord>&)>& copy,
                                const std::string& action) {
    // Only where the user sees the range.
    if (!table_.isVisible()) return;
    const HistoryStep step(session_);
    std::vector<SegmentRecord> records;
    if (!readSession(records)) return;
    const RangeEditResult result = copy(records);
    // Stops on a failed write, and also when nothing changed, since then there is nothing to
    // reload or repaint.
    if (!store(result, records, action) || result.changed.empty()) return;
    if (std::binary_search(result.changed.begin(), result.changed.end(), buffer_.currentRecord()))
        reloadBuffer();
    table_.refreshRecords(result.changed.front(), result.changed.back());
}

RangeCaptions RangeEditor::captions() const {
    return {table_.startCaption().toStdString(), table_.finishCaption().toStdString()};
}

bool RangeEditor::readSession(std::vector<SegmentRecord>& records) {
    if (!session_.isOpen()) return false;
    records = session_.records();
    // An open session with no records also gives false, so the core is never handed an empty list.
    return !records.empty();
}

bool RangeEditor::store(const RangeEditResult& result, const std::vector<SegmentRecord>& records,
                        const std::string& action) {
    for (const LogNote& note : result.log) emit reported(FromNative(note.context), FromNative(note.message));
    // Each message box the core asked for is shown in turn before anything is written.
    for (const MessageBoxText& box : result.boxes) AskCoreMessage(boxes_, box, MessageIcon::None);
    // The core's repaired range replaces the table selection. setSelection is skipped when the
    // selection already matches.
    if (!result.range.empty()) {
        const Selection range{result.range.start, result.range.finish};
        if (table_.selection() != range) table_.setSelection(range);
    }
    // No changed records counts as success without touching the file.
    if (result.changed.empty()) return true;
    try {
        // Only the records listed in changed are written, under the action's name for the history.
        session_.writeChanged(records, result.changed, action);
    } catch (const FileError& e) {
        emit reported(QStringLiteral("RangeEdit"), ErrorText(e));
        return false;
    }
    return true;
}

// Loaded afresh before the buffer can store itself again, so that its next save cannot
// undo the range edit in its own record.
void RangeEditor::reloadBuffer() {
    int current = buffer_.currentRecord();
    // Record numbers start at 1, so a buffer that holds no record is left alone. populateBuffer
    // takes the number by reference and may clamp it, which is why the local is not const.
    if (current >= 1) buffer_.populateBuffer(current);
}

}  // namespace lumetra

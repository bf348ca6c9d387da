// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure_editor.h"

#include "common/core/file_error.h"
#include "common/qt/core_text.h"
#include "common/ui/message_boxes.h"
#include "common/ui/program_title.h"
#include "segment_buffer.h"
#include "session/core/record_file.h"
#include "session/core/session_document.h"
#include "session_table.h"

namespace lumetra {

// The clipboard file path is kept to be rewritten on each Copy or Cut. The in-memory clipboard
// starts empty, so Paste is refused until a copy succeeds.
StructureEditor::StructureEditor(SessionDocument& session, SessionTable& table, SegmentBuffer& buffer,
                                 MessageBoxes& boxes, std::filesystem::path clipboardFile, QObject* parent)
    : QObject(parent),
      session_(session),
      table_(table),
      buffer_(buffer),
      boxes_(boxes),
      clipboardFile_(std::move(clipboardFile)) {}

// Insert is offered only while a session is open and holds fewer than kMaxSegments records. Each
// edit emits commandsChanged so the window asks again.
bool StructureEditor::canInsert() const {
    return session_.isOpen() && session_.totalRecords() < kMaxSegments;
}

// The session as the user sees it: the segment being edited is stored first, in the step of
// the edit that follows when the caller has opened one.
std::vector<SegmentRecord> StructureEditor::storedSession() {
    // The table's counters and selection are put back in bounds before the buffer is saved into
    // the current record. The record saved and the range selectedRange reads next are then ones
    // the table can show.
    table_.refreshTable();
    buffer_.saveBuffer(table_.currentRecord());
    return session_.records();
}

RecordRange StructureEditor::selectedRange() const {
    return {table_.selection().start, table_.selection().finish};
}

void StructureEditor::show(const std::vector<MessageBoxText>& boxes) {
    for (const MessageBoxText& box : boxes) AskCoreMessage(boxes_, box, MessageIcon::Exclamation);
}

// The core's messages show first, and an empty clipboard means the copy was refused. The file is
// written before the in-memory clipboard is replaced, so a failed write keeps the earlier
// clipboard and returns false.
bool StructureEditor::keepClipboard(const CopyResult& copied) {
    show(copied.boxes);
    if (copied.clipboard.empty()) return false;
    try {
        WriteSession(clipboardFile_, copied.clipboard);
    } catch (const FileError& e) {
        boxes_.ask({kProgramTitle, {ErrorText(e)}, MessageButtons::Ok,
                    MessageIcon::Exclamation});
        return false;
    }
    clipboard_ = copied.clipboard;
    emit commandsChanged();
    return true;
}

void StructureEditor::copy() {
    if (!session_.isOpen()) return;
    // Copy leaves the session unchanged, so it opens no history step.
    keepClipboard(CopyRecords(storedSession(), selectedRange()));
}

void StructureEditor::cut() {
    if (!session_.isOpen()) return;
    const HistoryStep step(session_);
    CutResult result = CutRecords(storedSession(), selectedRange());
    // Cut changes the session only after its records were kept on the clipboard. A refused copy or
    // a failed write returns before apply.
    if (!keepClipboard(result.copy)) return;
    apply(result.edit, "DoDeCut ", "Cut");
}

void StructureEditor::paste() {
    if (!session_.isOpen() || clipboard_.empty()) return;
    const HistoryStep step(session_);
    std::vector<SegmentRecord> records = storedSession();
    apply(PasteRecords(records, table_.currentRecord(), clipboard_), "DoDePaste", "Paste");
}

void StructureEditor::insertSegment() {
    if (!session_.isOpen()) return;
    const HistoryStep step(session_);
    std::vector<SegmentRecord> records = storedSession();
    apply(InsertSegment(records, table_.currentRecord()), "DoDePaste", "Insert Segment");
}

void StructureEditor::insertSpecial(const std::vector<SegmentRecord>& records, InsertKind kind) {
    if (!session_.isOpen()) return;
    const HistoryStep step(session_);
    std::vector<SegmentRecord> stored = storedSession();
    apply(InsertSpecialSegment(stored, table_.currentRecord(), records, kind), "DoDePaste",
          kind == InsertKind::Biofeedback ? "Insert Biofeedback Segment" : "Insert Supplemental Segment");
}

void StructureEditor::deleteSegment() {
    if (!session_.isOpen()) return;
    // The question comes before the history step opens, so a No leaves no step and the buffer
    // unsaved.
    if (boxes_.ask({kProgramTitle, {tr("Do you really want to delete this segment?")},
                    MessageButtons::YesNo, MessageIcon::Exclamation}) != MessageAnswer::Yes)
        return;
    const HistoryStep step(session_);
    std::vector<SegmentRecord> records = storedSession();
    apply(DeleteSegment(records, table_.currentRecord()), "DoDeCut ", "Delete Segment");
}

void StructureEditor::apply(const StructureEditResult& result, const char* context, const char* action) {
    // The core's log notes and message boxes are passed on even when the edit was refused. Only a
    // rebuilt session goes on to the file and the table.
    for (const LogNote& note : result.log)
        emit reported(FromNative(note.context), FromNative(note.message));
    show(result.boxes);
    if (!result.rebuilt()) return;
    try {
        session_.replaceRecords(result.session, action);
    } catch (const FileError& e) {
        // When the file write fails the table is not reloaded, so it goes on showing the records
        // it had.
        const QString what = ErrorText(e);
        emit reported(context, what);
        boxes_.ask({kProgramTitle, {what}, MessageButtons::Ok, MessageIcon::Exclamation});
        return;
    }
    // The core's selection is used when it gives one; otherwise the table's current range is kept
    // as it stands.
    const Selection selection = result.selection
                                    ? Selection{result.selection->start, result.selection->finish}
                                    : table_.selection();
    table_.reloadSession(RecordsOf(session_), result.current, selection, result.pasted);
    emit commandsChanged();
}

}  // namespace lumetra

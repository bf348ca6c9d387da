// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_controller.h"

#include <QAction>
#include <QDialog>
#include <QUndoView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "common/ui/message_boxes.h"
#include "editor/core/table_records.h"
#include "editor/ui/segment_buffer.h"
#include "editor/ui/session_table.h"
#include "session/core/session_document.h"

namespace lumetra {

// The history follows the session from here on; a failed write shows as an error box, its message
// split into lines at CRLF.
HistoryController::HistoryController(SessionDocument& session, SessionTable& table,
                                     SegmentBuffer& buffer, MessageBoxes& boxes,
                                     std::function<void()> storeBuffer, QWidget* window)
    : QObject(window),
      session_(session),
      table_(table),
      buffer_(buffer),
      boxes_(boxes),
      storeBuffer_(std::move(storeBuffer)),
      window_(window),
      history_(session) {
    connect(&history_, &SessionHistory::restored, this, &HistoryController::showRestored);
    connect(&history_, &SessionHistory::failed, this, [this](const QString& what) {
        boxes_.ask({tr("File write ERROR!"), what.split("\r\n"), MessageButtons::Ok,
                    MessageIcon::Exclamation});
    });
}

void HistoryController::setCommands(QAction* undo, QAction* redo, QAction* showHistory) {
    undo_ = undo;
    redo_ = redo;
    QUndoStack& stack = history_.stack();
    undo->setShortcuts(QKeySequence::Undo);
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // A new stack has nothing to undo or redo, and its signals report only later changes, so the
    // actions start disabled to match.
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(&stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(&stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(&stack, &QUndoStack::undoTextChanged, undo, [undo](const QString& text) {
        undo->setText(text.isEmpty() ? tr("Undo") : tr("Undo %1").arg(text));
    });
    connect(&stack, &QUndoStack::redoTextChanged, redo, [redo](const QString& text) {
        redo->setText(text.isEmpty() ? tr("Redo") : tr("Redo %1").arg(text));
    });
    connect(undo, &QAction::triggered, this, &HistoryController::undo);
    connect(redo, &QAction::triggered, this, &HistoryController::redo);
    connect(showHistory, &QAction::triggered, this, &HistoryController::showWindow);
}

// A value typed but not yet accepted is what Undo takes back first, without a step. Redo
// first stores it as its field's check accepts it, a new edit like any other.
void HistoryController::undo() {
    // When typing was discarded the press ends here, so one Undo never both drops typing and takes
    // back a step.
    if (buffer_.discardTyping()) return;
    // A change still in the buffer reaches the session first; the undo's closeStep pushes it, and
    // this undo takes it back.
    storeBuffer_();
    history_.undo();
}

void HistoryController::redo() {
    // A stored change is pushed before the redo, and a push drops what could be redone, so Redo
    // then makes nothing.
    storeBuffer_();
    history_.redo();
}

void HistoryController::sessionSaved() {
    history_.markSaved();
    kept_ = true;
}

void HistoryController::sessionOpened() {
    // Reading and clearing the flag together means only the first opening after a save keeps the
    // history.
    if (!std::exchange(kept_, false)) history_.reset();
}

void HistoryController::showWindow() {
    if (!historyWindow_) {
        historyWindow_ = new QDialog(window_);
        historyWindow_->setObjectName("frmHistory");
        historyWindow_->setWindowTitle(tr("History"));
        auto* view = new QUndoView(&history_.stack(), historyWindow_);
        view->setObjectName("lstHistory");
        view->setEmptyLabel(tr("<opened or saved>"));
        (new QVBoxLayout(historyWindow_))->addWidget(view);
        historyWindow_->resize(view->fontMetrics().averageCharWidth() * 50, 300);
        // Undo and Redo on the dialog make their shortcuts work while it has focus.
        historyWindow_->addActions(stepCommands());
    }
    storeBuffer_();
    // The step under way goes onto the stack first, so the list ends with it.
    history_.closeStep();
    historyWindow_->show();
    historyWindow_->raise();
}

void HistoryController::showRestored(int first, int last) {
    const int total = session_.totalRecords();
    if (total < 1) return;
    const int current = std::clamp(first, 1, total);
    // The step's range may lie outside the session as it now stands: with 5 records, first 0 and
    // last 9 select 1 to 5 with record 1 current.
    table_.reloadSession(RecordsOf(session_), current, {current, std::clamp(last, current, total)});
    emit restoredShown();
}

}  // namespace lumetra

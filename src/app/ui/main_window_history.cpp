#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QUndoView>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/core/table_records.h"
#include "editor/ui/segment_buffer.h"
#include "editor/ui/session_table.h"
#include "history/ui/session_history.h"
#include "main_window.h"
#include "run_controller.h"

// Undo, redo and the History panel: the Edit menu's commands over the session's history.
namespace lumetra {

QList<QAction*> MainWindow::buildHistoryCommands(QMenu* edit) {
    QUndoStack& stack = history_->stack();
    QAction* undo = addCommand(edit, "mnuUndo", tr("Undo"));
    undo->setShortcuts(QKeySequence::Undo);
    QAction* redo = addCommand(edit, "mnuRedo", tr("Redo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(&stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(&stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(&stack, &QUndoStack::undoTextChanged, undo,
            [undo](const QString& text) { undo->setText(text.isEmpty() ? tr("Undo") : tr("Undo %1").arg(text)); });
    connect(&stack, &QUndoStack::redoTextChanged, redo,
            [redo](const QString& text) { redo->setText(text.isEmpty() ? tr("Redo") : tr("Redo %1").arg(text)); });
    // A value typed but not yet accepted is what Undo takes back first, without a step. Redo
    // first stores it as its field's check accepts it, a new edit like any other.
    connect(undo, &QAction::triggered, this, [this] {
        if (buffer_->discardTyping()) return;
        storeBuffer();
        history_->undo();
    });
    connect(redo, &QAction::triggered, this, [this] {
        storeBuffer();
        history_->redo();
    });
    connect(addCommand(edit, "mnuHistory", tr("&History")), &QAction::triggered, this,
            [this, undo, redo] { showHistory({undo, redo}); });
    edit->addSeparator();
    connect(history_, &SessionHistory::restored, this, &MainWindow::showRestored);
    connect(history_, &SessionHistory::failed, this,
            [this](const QString& what) { showError(tr("File write ERROR!"), what); });
    return {undo, redo};
}

// The History panel: every step of the session, the current state marked; a click goes
// back or forward to the state after that step. The undo keys work in it as in the window.
void MainWindow::showHistory(const QList<QAction*>& stepCommands) {
    if (!historyWindow_) {
        historyWindow_ = new QDialog(this);
        historyWindow_->setObjectName("frmHistory");
        historyWindow_->setWindowTitle(tr("History"));
        auto* view = new QUndoView(&history_->stack(), historyWindow_);
        view->setObjectName("lstHistory");
        view->setEmptyLabel(tr("<opened or saved>"));
        (new QVBoxLayout(historyWindow_))->addWidget(view);
        historyWindow_->resize(view->fontMetrics().averageCharWidth() * 50, 300);
        historyWindow_->addActions(stepCommands);
    }
    storeBuffer();
    history_->closeStep();
    historyWindow_->show();
    historyWindow_->raise();
}

// The window shows the session as the step left it: the touched records selected, the first
// of them current and in the buffer, and on the device when the live view is on.
void MainWindow::showRestored(int first, int last) {
    const int total = session_.totalRecords();
    if (total < 1) return;
    const int current = std::clamp(first, 1, total);
    table_->reloadSession(RecordsOf(session_), current, {current, std::clamp(last, current, total)});
    runs_->showRestoredSegment();
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// Undo, Redo and the History window over the open session's history. Undo and Redo are one
// action each, offered by the Edit menu and by the History and Check Session windows, so their
// keys work in those windows too. A step taken back or made again shows in the table: the
// touched records selected, the first of them current.
#pragma once

#include <QList>
#include <QObject>
#include <functional>

#include "session_history.h"

class QAction;
class QDialog;
class QWidget;

namespace lumetra {

class MessageBoxes;
class SegmentBuffer;
class SessionDocument;
class SessionTable;

class HistoryController : public QObject {
    Q_OBJECT
public:
    // `storeBuffer` hands in the segment being edited before a step is taken or shown;
    // `window` is the History window's owner.
    HistoryController(SessionDocument& session, SessionTable& table, SegmentBuffer& buffer,
                      MessageBoxes& boxes, std::function<void()> storeBuffer, QWidget* window);

    SessionHistory& history() { return history_; }
    // Gives the Edit menu's Undo, Redo and History commands their work and their state.
    void setCommands(QAction* undo, QAction* redo, QAction* showHistory);
    // Undo and Redo, for the windows that offer them too.
    QList<QAction*> stepCommands() const { return {undo_, redo_}; }

    // A session was saved: the history marks where, and keeps its steps through the
    // reopening that Save As makes.
    void sessionSaved();
    // A session opened: the history starts afresh unless a save just kept it.
    void sessionOpened();
    // No session is open any more.
    void sessionClosed() { history_.reset(); }

public slots:
    // The History window: every step of the session, the current state marked; a click goes
    // back or forward to the state after that step.
    void showWindow();
    // The table shows the session as a step left it, records `first` to `last` touched.
    void showRestored(int first, int last);

signals:
    // The table shows a restored state; the segment in the buffer is the current one.
    void restoredShown();

private:
    void undo();
    void redo();

    SessionDocument& session_;
    SessionTable& table_;
    SegmentBuffer& buffer_;
    MessageBoxes& boxes_;
    std::function<void()> storeBuffer_;
    QWidget* window_;
    SessionHistory history_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QDialog* historyWindow_ = nullptr;
    bool kept_ = false;  // a Save As keeps the history through the reopening
};

}  // namespace lumetra

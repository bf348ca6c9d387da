// SPDX-License-Identifier: GPL-3.0-or-later
// Utilities > Check Session over the open session: the findings window, checked anew after
// every change of the records. A click on a finding selects its segments as a click on the rows
// does; a fix goes through the session like any edit and so becomes one step of the history.
#pragma once

#include <QList>
#include <QObject>
#include <functional>

class QAction;
class QWidget;

namespace lumetra {

class CheckWindow;
class HomeFolder;
class MessageBoxes;
class SessionDocument;
class SessionTable;
struct Finding;

class SessionCheckController : public QObject {
    Q_OBJECT
public:
    // The thresholds are kept in `home`. `storeBuffer` hands in the segment being edited;
    // `decimalSep` is the separator numbers are shown with. `window` owns the findings window.
    SessionCheckController(const HomeFolder& home, SessionDocument& session, SessionTable& table,
                           MessageBoxes& boxes, std::function<void()> storeBuffer,
                           std::function<char()> decimalSep, QWidget* window);

    // The findings window, made on first use; `stepCommands` (Undo and Redo) work in it.
    CheckWindow* window() const { return window_; }

public slots:
    void showWindow(const QList<QAction*>& stepCommands);

signals:
    // A fix was written; it touched records `first` to `last`.
    void fixApplied(int first, int last);

private:
    void recheck();
    void applyFix(const Finding& chosen);

    const HomeFolder& home_;
    SessionDocument& session_;
    SessionTable& table_;
    MessageBoxes& boxes_;
    std::function<void()> storeBuffer_;
    std::function<char()> decimalSep_;
    QWidget* owner_;
    CheckWindow* window_ = nullptr;
};

}  // namespace lumetra

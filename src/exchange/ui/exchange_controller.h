// SPDX-License-Identifier: GPL-3.0-or-later
// File > Export Session and Import Session: the open session written as CSV or JSON, and a
// new session made from such a file, through the program's file window.
#pragma once

#include <QObject>
#include <functional>

class QMainWindow;

namespace lumetra {

class HomeFolder;
class MessageBoxes;
class SessionCommands;
class SessionDocument;
struct FileChoice;

class ExchangeController : public QObject {
    Q_OBJECT
public:
    // `storeBuffer` hands in the segment being edited; `decimalSep` is the separator numbers
    // are read with. An export is reported in `window`'s status bar.
    ExchangeController(const HomeFolder& home, SessionDocument& session, SessionCommands& commands,
                       MessageBoxes& boxes, std::function<void()> storeBuffer,
                       std::function<char()> decimalSep, QMainWindow* window);

public slots:
    void exportSession();
    void importSession();

private:
    // A file chosen in the file window; false keeps the window open for another choice.
    bool exportTo(const FileChoice& choice, const QString& title);
    bool importFrom(const FileChoice& choice, const QString& title);

    const HomeFolder& home_;
    SessionDocument& session_;
    SessionCommands& commands_;
    MessageBoxes& boxes_;
    std::function<void()> storeBuffer_;
    std::function<char()> decimalSep_;
    QMainWindow* window_;
};

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's command line: options, the session to open, and the answers that end the
// program before any window appears (--help, --version, wrong usage).
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

namespace lumetra {

class MainWindow;

struct EditorCommandLine {
    QString home;     // --home DIR
    QString session;  // a session file to open once the window is up
    bool help = false;
    bool version = false;
    QString error;    // wrong usage; empty when the line is fine
};

// `arguments` as the program got them, the program's own name first.
EditorCommandLine ParseEditorCommandLine(const QStringList& arguments);

// Qt takes its own options (-platform, -style ...) out of the arguments only when the
// application object is made; until then such a word is no proof of wrong usage.
bool MayHoldQtOptions(const QStringList& arguments);

// Prints the help or the version on `out`, or the error and the usage on `err`, and returns
// the exit code (0, or 2 for wrong usage); nullopt when the editor is to start.
std::optional<int> AnswerCommandLine(const EditorCommandLine& line, QTextStream& out,
                                     QTextStream& err);

// Starts the window as the program does: start-up, then the session of the command line,
// opened as File > Open File would. False when the program must end at once.
bool StartEditor(MainWindow& window, const EditorCommandLine& line);

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <QCommandLineParser>

#include "common/core/program_licence.h"
#include "common/ui/program_title.h"
#include "main_window.h"

namespace lumetra {
namespace {

// This text is printed alone on standard output for --help, and after the error on standard error
// for wrong usage.
constexpr const char* kUsage =
    "Usage: lumetra-editor [--home DIR] [FILE.LM2]\n"
    "Edits light-and-sound sessions for the Lumetra and sends them to the device.\n"
    "\n"
    "Options:\n"
    "  --home DIR     keep settings, working files and the log in DIR\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n"
    "\n"
    "Arguments:\n"
    "  FILE.LM2       a session file to open at start\n";

}  // namespace

// The options have empty descriptions because the parser's own help text is never shown; kUsage is
// printed instead.
EditorCommandLine ParseEditorCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help({"h", "help"}, {});
    const QCommandLineOption version({"v", "version"}, {});
    const QCommandLineOption home("home", {}, "DIR");
    parser.addOptions({help, version, home});

    EditorCommandLine line;
    // parse, unlike process, never ends the program itself. On an unknown option the error text is
    // kept and every other field stays at its default.
    if (!parser.parse(arguments)) {
        line.error = parser.errorText();
        return line;
    }
    line.help = parser.isSet(help);
    line.version = parser.isSet(version);
    line.home = parser.value(home);
    const QStringList files = parser.positionalArguments();
    // For example, "a.lm2 b.lm2" gives this error and leaves `session` empty.
    if (files.size() > 1) line.error = QStringLiteral("Only one session file can be opened.");
    else if (!files.isEmpty()) line.session = files.front();
    return line;
}

// Index 0 is the program's name and is skipped; "--" ends the options. "-platform" counts as a Qt
// option, but "-h" and "--home" do not.
bool MayHoldQtOptions(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == "--") break;
        if (a.size() > 2 && a.startsWith('-') && !a.startsWith("--")) return true;
    }
    return false;
}

std::optional<int> AnswerCommandLine(const EditorCommandLine& line, QTextStream& out,
                                     QTextStream& err) {
    // The error is checked first, so wrong usage wins over --help or --version given on the same
    // line.
    if (!line.error.isEmpty()) {
        err << "lumetra-editor: " << line.error << "\n" << kUsage;
        err.flush();
        return 2;
    }
    if (line.help) {
        out << kUsage;
    } else if (line.version) {
        out << "lumetra-editor (" << kProgramTitle << ") " << LUMETRA_VERSION << "\n"
            << kCopyrightLine << "\n"
            << kLicenceNotice;
    } else {
        // Nothing is printed or flushed here; main goes on to start the window.
        return std::nullopt;
    }
    out.flush();
    return 0;
}

// When load fails, main returns 0 without entering the event loop. Recovery is offered before the
// command-line session is opened.
bool StartEditor(MainWindow& window, const EditorCommandLine& line) {
    if (!window.load()) return false;
    window.show();
    window.offerRecovery();
    if (!line.session.isEmpty()) window.openSession(line.session);
    return true;
}

}  // namespace lumetra

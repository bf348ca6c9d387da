// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-editor: the session editor's window program.
#include <QApplication>
#include <QTextStream>
#include <optional>

#include "app/ui/command_line.h"
#include "app/ui/end_signals.h"
#include "app/ui/guarded_application.h"
#include "app/ui/main_window.h"
#include "app/ui/program_style.h"
#include "common/qt/fs_path.h"
#include "common/qt/home_folder.h"
#include "common/ui/message_boxes.h"
#include "common/ui/program_title.h"

int main(int argc, char** argv) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    // --help and --version answer without a display; Qt's own options are only known once
    // the application object has taken them out.
    QStringList raw;
    for (int i = 0; i < argc; ++i) raw << QString::fromLocal8Bit(argv[i]);
    lumetra::EditorCommandLine line = lumetra::ParseEditorCommandLine(raw);
    if (line.error.isEmpty() || !lumetra::MayHoldQtOptions(raw))
        if (const auto code = lumetra::AnswerCommandLine(line, out, err)) return *code;

    lumetra::GuardedApplication app(argc, argv);
    QApplication::setOrganizationName("Lumetra");
    QApplication::setApplicationName("LumetraSessionEditor");
    QApplication::setApplicationDisplayName(lumetra::kProgramTitle);
    QApplication::setApplicationVersion(LUMETRA_VERSION);
    QApplication::setDesktopFileName("lumetra-editor");
    // The arguments Qt left, decoded so that a file name that is not UTF-8 keeps its bytes.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << lumetra::FromFsPath(argv[i]);
    line = lumetra::ParseEditorCommandLine(arguments);
    if (const auto code = lumetra::AnswerCommandLine(line, out, err)) return *code;

    QApplication::setStyle(new lumetra::ProgramStyle);
    lumetra::HomeFolder folder(line.home);
    lumetra::QtMessageBoxes boxes;
    lumetra::MainWindow window(folder, boxes);
    boxes.setParent(&window);
    // A logout or `kill` ends the editor as closing it would, with the conventional exit code;
    // a question on the screen then does not hold it up.
    lumetra::EndSignals endSignals;
    std::optional<int> ended;
    QObject::connect(&endSignals, &lumetra::EndSignals::received, &window, [&](int number) {
        window.endBySignal();
        ended = 128 + number;
        QCoreApplication::exit(*ended);
    });
    if (!lumetra::StartEditor(window, line)) return 0;
    // Ended while a question of the start was on the screen.
    if (ended) return *ended;
    return app.exec();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The editor as lumetra-editor starts it (same arguments: --home DIR, a session to open),
// ending once its main window is first shown. The questions start-up asks (a fresh home
// folder has no settings file) are answered at once, as a user's click would, so the time
// covers all of start-up up to the main window rather than stopping at the first box.
#include <QApplication>
#include <QTextStream>

#include "app/ui/command_line.h"
#include "app/ui/main_window.h"
#include "app/ui/program_style.h"
#include "common/qt/home_folder.h"
#include "common/ui/message_boxes.h"
#include "first_window_shown.h"

namespace {

class OkToEverything : public lumetra::MessageBoxes {
public:
    lumetra::MessageAnswer ask(const lumetra::MessageRequest&) override { return lumetra::MessageAnswer::Ok; }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Lumetra");
    QApplication::setApplicationName("LumetraSessionEditor");
    QTextStream out(stdout);
    QTextStream err(stderr);
    const lumetra::EditorCommandLine line = lumetra::ParseEditorCommandLine(app.arguments());
    if (const auto code = lumetra::AnswerCommandLine(line, out, err)) return *code;

    QApplication::setStyle(new lumetra::ProgramStyle);
    lumetra::FirstWindowShown probe;
    lumetra::HomeFolder folder(line.home);
    OkToEverything boxes;
    lumetra::MainWindow window(folder, boxes);
    if (!lumetra::StartEditor(window, line)) return 1;
    return app.exec();
}

// lumetra-editor: the session editor's window program.
#include <QApplication>
#include <QCommandLineParser>

#include "app/ui/message_boxes.h"
#include "app/ui/program_title.h"
#include "app/ui/seg_edit_window.h"
#include "session/ui/home_folder.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Lumetra");
    QApplication::setApplicationName("LumetraSessionEditor");
    QApplication::setApplicationDisplayName(lumetra::kProgramTitle);
    QApplication::setApplicationVersion(LUMETRA_VERSION);

    QCommandLineParser parser;
    parser.setApplicationDescription(lumetra::kProgramTitle);
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption home("home", "Keep settings, working files and the log in DIR.", "DIR");
    parser.addOption(home);
    parser.process(app);

    lumetra::HomeFolder folder(parser.value(home));
    lumetra::QtMessageBoxes boxes;
    lumetra::SegEditWindow window(folder, boxes);
    boxes.setParent(&window);
    if (!window.load()) return 0;
    window.show();
    return app.exec();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QStatusBar>

#include "album/ui/legacy_conversion.h"
#include "check/ui/session_check_controller.h"
#include "command_availability.h"
#include "devicelink/qt/device_link.h"
#include "editor/core/hidden_keys.h"
#include "editor/ui/segment_buffer.h"
#include "editor/ui/session_table.h"
#include "editor/ui/structure_editor.h"
#include "exchange/ui/exchange_controller.h"
#include "firmware/ui/firmware_upload.h"
#include "firmware/ui/srecord_convert_command.h"
#include "link_controller.h"
#include "history/ui/history_controller.h"
#include "main_window.h"
#include "print/ui/print_controller.h"
#include "random_segment_commands.h"
#include "revision_notes_frame.h"
#include "run/ui/run_panel.h"
#include "run_controller.h"
#include "session/ui/new_session_panel.h"
#include "session/ui/session_commands.h"
#include "sound/ui/wave_gen_window.h"
#include "timeline_controller.h"
#include "special/ui/special_segment_editors.h"
#include "tool_label.h"

// The main window's menus and tool labels, and which of them a session enables.
namespace lumetra {
namespace {

// The space QStatusBar leaves between its items, kept between the labels of the tool row.
constexpr int kStatusBarItemSpacing = 6;

}  // namespace
// With a null menu the action is created with the window as parent and sits in no menu, so only
// something that holds the pointer, such as a tool label, can trigger it. The object name is what
// findChild and style sheets see; it may be empty, as in editAuxSegmentCommand.
QAction* MainWindow::addCommand(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu ? menu->addAction(caption) : new QAction(caption, this);
    action->setObjectName(name);
    // A report under the table tells what the last command did; the next command takes it
    // away before it runs (and may leave its own).
    connect(action, &QAction::triggered, this, [this] { showStatus({}); });
    return action;
}

// Every controller and editor connected or called here (commands_, exchange_, print_, timeline_,
// structureEditor_, table_, history_, links_, runs_, buffer_, specialEditors_, check_,
// randomSegments_, commandAvailability_) must already exist, since pointers are dereferenced or
// used as connection ends. Menus appear on the bar in the order they are added, and
// buildToolLabels runs last because it sets the starting state of every registered command.
void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* newFile = addCommand(file, "mnuNewFile", tr("&New File"));
    newFile->setShortcut(QKeySequence::New);
    // New File does not go straight to SessionCommands: it asks through the new session panel
    // first.
    connect(newFile, &QAction::triggered, this, [this] { newSessionPanel()->ask(); });
    QAction* openFile = addCommand(file, "mnuOpenFile", tr("&Open File"));
    openFile->setShortcut(QKeySequence::Open);
    connect(openFile, &QAction::triggered, commands_, &SessionCommands::openFile);
    QAction* saveFile = addCommand(file, "mnuSaveFile", tr("&Save File"));
    saveFile->setShortcut(QKeySequence::Save);
    connect(saveFile, &QAction::triggered, commands_, &SessionCommands::saveFile);
    QAction* saveAs = addCommand(file, "mnuSaveAs", tr("Save &As ..."));
    // Not every desktop binds the standard Save As, Close and Quit keys; these are the keys
    // the user guide names.
    saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(saveAs, &QAction::triggered, commands_, &SessionCommands::saveAs);
    QAction* exportSession = addCommand(file, "mnuExportSeshn", tr("&Export Session ..."));
    connect(exportSession, &QAction::triggered, exchange_, &ExchangeController::exportSession);
    QAction* importSession = addCommand(file, "mnuImportSeshn", tr("&Import Session ..."));
    connect(importSession, &QAction::triggered, exchange_, &ExchangeController::importSession);
    QAction* printSetup = addCommand(file, "mnuPrintSetup", tr("P&rinter Setup"));
    connect(printSetup, &QAction::triggered, print_, &PrintController::showSetup);
    QAction* print = addCommand(file, "mnuPrintSeshn", tr("&Print"));
    print->setShortcut(QKeySequence::Print);
    connect(print, &QAction::triggered, print_, &PrintController::printSession);
    QAction* exportTimeline = addCommand(file, "mnuExportTimeline", tr("Export &Timeline ..."));
    connect(exportTimeline, &QAction::triggered, timeline_, &TimelineController::exportTimeline);
    QAction* closeFile = addCommand(file, "mnuCloseFile", tr("&Close File"));
    closeFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(closeFile, &QAction::triggered, commands_, &SessionCommands::closeFile);
    file->addSeparator();
    QAction* loadSessions = addCommand(file, "mnuLoadSeshns", tr("&Load Factory Sessions"));
    connect(loadSessions, &QAction::triggered, this, &MainWindow::loadFactorySessions);
    connect(addCommand(file, "mnuRename", tr("&Rename Session")), &QAction::triggered, commands_,
            &SessionCommands::renameFile);
    connect(addCommand(file, "mnuDelSeshn", tr("&Delete Session")), &QAction::triggered, commands_,
            &SessionCommands::deleteFile);
    file->addSeparator();
    QAction* exit = addCommand(file, "mnuExit", tr("E&xit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Exit goes through QWidget::close, so it takes the same path as the window's close button:
    // closeEvent, then queryUnload, which may keep the window open.
    connect(exit, &QAction::triggered, this, &QWidget::close);
    // Commands in these lists are switched by commandAvailability_ when a session opens or closes;
    // Rename, Delete and Exit are in neither list, so this code never disables them.
    commandAvailability_->addSessionCommands({saveFile, saveAs, closeFile});
    commandAvailability_->addSessionCommands({printSetup, print, exportTimeline, exportSession});
    // Open File works with a session open too: it first asks what becomes of its changes.
    commandAvailability_->addNoSessionCommands({newFile, loadSessions, importSession});

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    QAction* undo = addCommand(edit, "mnuUndo", tr("Undo"));
    QAction* redo = addCommand(edit, "mnuRedo", tr("Redo"));
    // Undo, Redo and History get no shortcut or slot here; history_ receives all three actions and
    // does its own wiring.
    history_->setCommands(undo, redo, addCommand(edit, "mnuHistory", tr("&History")));
    edit->addSeparator();
    QAction* cut = addCommand(edit, "mnuCut", tr("Cut"));
    cut->setShortcut(QKeySequence::Cut);
    connect(cut, &QAction::triggered, structureEditor_, &StructureEditor::cut);
    QAction* copy = addCommand(edit, "mnuCopy", tr("Copy"));
    copy->setShortcut(QKeySequence::Copy);
    connect(copy, &QAction::triggered, structureEditor_, &StructureEditor::copy);
    QAction* paste = addCommand(edit, "mnuPaste", tr("Paste"));
    paste->setShortcut(QKeySequence::Paste);
    connect(paste, &QAction::triggered, structureEditor_, &StructureEditor::paste);
    QMenu* select = edit->addMenu(tr("&Select"));
    QAction* selectAll = addCommand(select, "mnuSlctAll", tr("&All"));
    connect(selectAll, &QAction::triggered, table_, &SessionTable::selectAll);
    QAction* selectBoundaries = addCommand(select, "mnuSlctBndry", tr("Segment &Boundaries"));
    connect(selectBoundaries, &QAction::triggered, table_, &SessionTable::openBoundaryDialog);
    QAction* insertRow = addCommand(edit, "mnuInsertRow", tr("&Insert Segment"));
    insertRow->setShortcut(QKeySequence(Qt::Key_Insert));
    connect(insertRow, &QAction::triggered, structureEditor_, &StructureEditor::insertSegment);
    QAction* deleteRow = addCommand(edit, "mnuDeleteRow", tr("&Delete Segment"));
    deleteRow->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    connect(deleteRow, &QAction::triggered, structureEditor_, &StructureEditor::deleteSegment);
    // Paste and Insert Segment are kept out of this list and handed to setGrowingCommands, so
    // their state is not set only by whether a session is open.
    commandAvailability_->addSessionCommands({selectAll, selectBoundaries, cut, copy, deleteRow});
    commandAvailability_->setGrowingCommands(paste, insertRow);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    QAction* viewTimeline = addCommand(view, "mnuViewTimeline", tr("&Timeline"));
    QAction* fitTimeline = addCommand(view, "mnuFitTimeline", tr("&Fit the Whole Session"));
    // timeline_ wires both view commands; only Fit needs a session, so the timeline view itself
    // can be toggled with none open.
    timeline_->setViewCommands(viewTimeline, fitTimeline);
    commandAvailability_->addSessionCommands({fitTimeline});

    QMenu* serial = menuBar()->addMenu(tr("Serial &Port"));
    QAction* setPort = addCommand(serial, "mnuSetCommPort", tr("Set Comm Port"));
    // Set Comm Port is one of the commands later passed to lockWhilePortOpen, so it is disabled
    // while the port is open.
    connect(setPort, &QAction::triggered, links_, &LinkController::choosePort);
    connect(addCommand(serial, "mnuChangeTimerInt", tr("Change data transfer rate")), &QAction::triggered,
            links_, &LinkController::askTransferRate);

    QMenu* utilities = menuBar()->addMenu(tr("&Utilities"));
    QAction* sessionManager = addCommand(utilities, "mnuSeshnUtes", tr("Session Manager"));
    // The icon text is a shorter caption for the same command; this action is also the one behind
    // tool label 6.
    sessionManager->setIconText(tr("Session Mangr."));
    connect(sessionManager, &QAction::triggered, this, [this] { runSessionManager(false); });
    QAction* includeFile = addCommand(utilities, "mnuSeshnIncFile", tr("Make Session Include File"));
    includeFile->setVisible(false);  // one of the tools the hidden key sequence reveals
    connect(includeFile, &QAction::triggered, this, [this] { runSessionManager(true); });
    // Connected straight to setVisible, this item follows the signal's value both ways and can be
    // hidden again, unlike Convert Ses Files below.
    connect(buffer_, &SegmentBuffer::conversionToolsShown, includeFile, &QAction::setVisible);
    // Old sessions are converted rarely: the command appears once a hidden key sequence is typed.
    QAction* convertOld = addCommand(utilities, "mnuConvFormat", tr("Convert Ses Files"));
    convertOld->setStatusTip(tr("Convert old session files to new format"));
    convertOld->setVisible(false);
    connect(convertOld, &QAction::triggered, this, &MainWindow::convertOldSessions);
    // The lambda ignores the signal's value and only ever shows the item, so once revealed,
    // Convert Ses Files stays in the menu for the rest of the run.
    connect(buffer_, &SegmentBuffer::conversionToolsShown, convertOld, [convertOld] { convertOld->setVisible(true); });
    QAction* uploadCode = addCommand(utilities, "mnuUpLoadData", tr("UpLoad Code to Lumetra"));
    connect(uploadCode, &QAction::triggered, this, [this] {
        // A fresh uploader is built on every trigger and destroyed when run() returns, so nothing
        // carries over from one upload to the next.
        FirmwareUploader({boxes_, home_, link(), commands_->lastFolder, this}).run();
    });
    QAction* convertSx = addCommand(utilities, "mnuConvrtSX", tr("Convert SX file to binary format"));
    convertSx->setIconText(tr(ConversionToolsLookFor(true).caption));
    convertSx->setVisible(false);  // one of the tools the hidden key sequence reveals
    connect(convertSx, &QAction::triggered, this,
            [this] { RunSRecordConversion(boxes_, home_, commands_->lastFolder, this); });
    connect(buffer_, &SegmentBuffer::conversionToolsShown, convertSx, &QAction::setVisible);
    connect(addCommand(utilities, "mnuSendSupCmnds", tr("Edit Supplemental Commands")), &QAction::triggered,
            specialEditors_, &SpecialSegmentEditors::editSupplemental);
    connect(addCommand(utilities, "mnuEditBFseg", tr("Edit Biofeedback Segment")), &QAction::triggered,
            specialEditors_, &SpecialSegmentEditors::editBiofeedback);
    viewBufferCodeAction_ = addCommand(utilities, "mnuViewCode", tr("View Buffer Codes"));
    viewBufferCodeAction_->setCheckable(true);
    viewBufferCodeAction_->setVisible(false);  // one of the tools the hidden key sequence reveals
    // Connected to toggled rather than triggered, so the setChecked call in restoreViews also
    // stores the setting and shows the panel. toggled fires only on a real change of state, and
    // keepTableRows keeps the table's row count while the panel appears or disappears.
    connect(viewBufferCodeAction_, &QAction::toggled, this, [this](bool shown) {
        settings().window.viewBufferCode = shown;
        keepTableRows([this, shown] { buffer_->setCodePanelVisible(shown); });
    });
    connect(buffer_, &SegmentBuffer::conversionToolsShown, viewBufferCodeAction_, &QAction::setVisible);
    QAction* viewSensorData = addCommand(utilities, "mnuViewADC", tr("View ADC Data"));
    viewSensorData->setCheckable(true);
    viewSensorData->setVisible(false);
    // The ADC view action is checkable and hidden like the other revealed tools; links_ takes
    // charge of what checking it does.
    links_->setSensorViewAction(viewSensorData);
    connect(buffer_, &SegmentBuffer::conversionToolsShown, viewSensorData, &QAction::setVisible);
    QAction* soundTables = addCommand(utilities, "mnuSndTable", tr("Edit Sound Tables"));
    connect(soundTables, &QAction::triggered, this, [this] {
        // The sound table window runs modally and is destroyed on return. It is told whether View
        // Buffer Codes is visible, which is true only once the hidden key sequence has revealed
        // the tools.
        WaveGenWindow(boxes_, home_, link(), commands_->lastFolder, viewBufferCodeAction_->isVisible(), this).exec();
    });
    // Commands that would use the port while it is open.
    links_->lockWhilePortOpen({setPort, sessionManager, uploadCode, soundTables});
    // The switch gets no caption here; the action and a ToolLabel built for it (index 11) go to
    // runs_ together.
    QAction* viewRealTime = addCommand(utilities, "mnuViewRealTime", QString());
    runs_->setRealtimeSwitch(viewRealTime, new ToolLabel(11, viewRealTime, this));
    connect(addCommand(utilities, "mnuSegRepeatDelay", tr("Adjust segment repeat time delay")),
            &QAction::triggered, runs_, &RunController::askRepeatDelay);
    connect(addCommand(utilities, "mnuDeviceView", tr("Device View")), &QAction::triggered, this,
            [this] { showDeviceView(); });
    QAction* check = addCommand(utilities, "mnuCheckSession", tr("Check Session"));
    // check_ is the connection's context, so the lambda is dropped if check_ is destroyed. The
    // history's step commands are fetched at each trigger, not when the menu is built.
    connect(check, &QAction::triggered, check_, [this] { check_->showWindow(history_->stepCommands()); });
    commandAvailability_->addSessionCommands({check});
    QMenu* random = utilities->addMenu(tr("Random Options"));
    QAction* randomize = addCommand(random, "mnuRndmSegs", tr("Randomize Selected Segments"));
    connect(randomize, &QAction::triggered, randomSegments_, &RandomSegmentCommands::randomizeSelection);
    connect(addCommand(random, "mnuEditRndmPrefs", tr("Edit Random Preferences")), &QAction::triggered,
            randomSegments_, &RandomSegmentCommands::editPrefs);
    commandAvailability_->addSessionCommands({randomize});

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    connect(addCommand(help, "mnuHelpAbout", tr("&About")), &QAction::triggered, this,
            &MainWindow::showAbout);
    QMenu* revDocs = help->addMenu(tr("Revision Documentation"));
    revDocs->menuAction()->setObjectName("mnuRevDocs");
    connect(addCommand(revDocs, "mnuWinProg", tr("Windows Session Editor")), &QAction::triggered,
            this, [this] { revisionNotesFrame()->showNotes(RevisionNotes::EditorProgram); });
    connect(addCommand(revDocs, "mnuLmtrOSCode", tr("Lumetra OS Code")), &QAction::triggered, this,
            [this] { revisionNotesFrame()->showNotes(RevisionNotes::DeviceOperatingCode); });
    openLogFileAction_ = addCommand(help, "mnuStartLogfile", tr("Open Log File"));
    connect(openLogFileAction_, &QAction::triggered, this, &MainWindow::toggleLogFile);

    // Each pair is a ToolLabel index and the action it triggers, laid out left to right in list
    // order. Index 10 is added after these by buildToolLabels, and index 11 belongs to the
    // real-time switch.
    buildToolLabels({{9, newFile},
                     {1, openFile},
                     {2, saveFile},
                     {0, closeFile},
                     {3, insertRow},
                     {4, deleteRow},
                     {6, sessionManager},
                     {8, editAuxSegmentCommand()}},
                    convertOld, convertSx);
}

// lblFakeToolBar(8)'s command, which no menu offers: the editor of the special segment
// marked, else a new supplemental one.
QAction* MainWindow::editAuxSegmentCommand() {
    // This action belongs to no menu and has no object name; tool label 8 is the only way to
    // trigger it.
    QAction* editAux = addCommand(nullptr, "", tr("Edit Aux Segment"));
    connect(editAux, &QAction::triggered, specialEditors_, &SpecialSegmentEditors::editMarked);
    return editAux;
}

// The labels' enabled state comes from their actions, so the availability lists fill in buildMenus
// are enough and the labels need no lists of their own.
void MainWindow::buildToolLabels(std::initializer_list<std::pair<int, QAction*>> tools,
                                 QAction* convertOld, QAction* convertSx) {
    // One row in the status bar rather than one status-bar item per label: the status bar
    // lays out all its items again at every addition.
    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    // The row's own spacing copies the status bar's gap between items, so the labels look as if
    // each were its own status-bar item.
    rowLayout->setSpacing(kStatusBarItemSpacing);
    for (const auto& [index, action] : tools)
        rowLayout->addWidget(new ToolLabel(index, action, row));
    // lblFakeToolBar(10) stands for mnuConvFormat, and for mnuConvrtSX while the conversion
    // tools are shown; it is hidden like mnuConvFormat until a hidden key sequence is typed.
    auto* convertTool = new ToolLabel(10, convertOld, row);
    // The tooltip starts with the text for hidden conversion tools, matching convertOld as the
    // label's first action.
    convertTool->setToolTip(tr(ConversionToolsLookFor(false).tip));
    rowLayout->addWidget(convertTool);
    statusBar()->addWidget(row);
    // When the conversion tools are shown, the same label switches to triggering convertSx and
    // takes its tooltip; when they are hidden, it goes back to convertOld.
    const auto follow = [convertTool, convertOld, convertSx](bool shown) {
        convertTool->setAction(shown ? convertSx : convertOld);
        convertTool->setToolTip(tr(ConversionToolsLookFor(shown).tip));
    };
    // convertTool is the connection's context, so the swap stops with the row's destruction; the
    // signal's bool is passed straight into follow.
    connect(buffer_, &SegmentBuffer::conversionToolsShown, convertTool, follow);
    // Called only after every addSessionCommands, addNoSessionCommands and setGrowingCommands call
    // in buildMenus, so every registered command starts in the no-session state before any session
    // is shown.
    commandAvailability_->sessionOpen(false);
}

// The conversion borrows the run panel's progress frame, bar and item to show how far it has got,
// so runPanel_ must exist before this command can run. The converter is a temporary that lives
// only while run() works.
void MainWindow::convertOldSessions() {
    LegacyConversion(boxes_, home_, commands_->lastFolder,
                     {runPanel_->progressFrame(), runPanel_->progressBar(), runPanel_->progressItem()}, this)
        .run();
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "about_dialog.h"
#include "album/ui/session_manager.h"
#include "check/ui/session_check_controller.h"
#include "common/core/file_error.h"
#include "common/core/instance_lock.h"
#include "common/qt/bgr_colour.h"
#include "common/qt/core_text.h"
#include "common/qt/fs_path.h"
#include "common/qt/locale_numbers.h"
#include "common/ui/program_title.h"
#include "common/ui/tab_order.h"
#include "command_availability.h"
#include "common/ui/twips.h"
#include "devicelink/qt/device_link.h"
#include "editor/ui/buffer_link.h"
#include "editor/ui/range_editor.h"
#include "editor/ui/segment_buffer.h"
#include "editor/ui/session_table.h"
#include "editor/ui/structure_editor.h"
#include "exchange/ui/exchange_controller.h"
#include "guarded_application.h"
#include "link_controller.h"
#include "history/ui/history_controller.h"
#include "print/ui/print_controller.h"
#include "random_segment_commands.h"
#include "revision_notes_frame.h"
#include "run/ui/run_panel.h"
#include "run_controller.h"
#include "session/core/home_files.h"
#include "session/core/record_file.h"
#include "session/ui/factory_sessions.h"
#include "session/ui/new_session_panel.h"
#include "session/ui/session_commands.h"
#include "session/ui/session_recovery.h"
#include "special/ui/special_segment_editors.h"
#include "timeline_controller.h"
#include "tool_label.h"

namespace lumetra {
namespace {

// Milliseconds that toggleHeadingStyle() hands to the range editor's tick on each call.
constexpr int kHeadingBlinkMs = 200;

}  // namespace

// Members are built in their declaration order in the header, and the initialisers rely on it:
// log_ needs clock_ already made, and recovery_ needs *commands_. rangeEditor_ stays null until
// the first session opens.
MainWindow::MainWindow(const HomeFolder& home, MessageBoxes& boxes, QWidget* parent)
    : FormWindow(parent),
      home_(home),
      boxes_(boxes),
      settingsFile_(home, boxes),
      log_(home.fsPath(kLogFileName), clock_),
      session_(home.fsPath(kBackupFileName)),
      tick_(new QTimer(this)),
      sessionNameLabel_(new QLabel(this)),
      statusLabel_(new QLabel(this)),
      table_(new SessionTable(boxes, this)),
      buffer_(new SegmentBuffer(this)),
      handOver_(std::make_unique<SegmentBufferLink>(*buffer_)),
      rangeEditor_(nullptr),
      structureEditor_(new StructureEditor(session_, *table_, *buffer_, boxes,
                                           home_.fsPath(kClipboardFileName), this)),
      history_(new HistoryController(session_, *table_, *buffer_, boxes, [this] { storeBuffer(); }, this)),
      commands_(new SessionCommands(session_, home_, boxes, this, [this] { storeBuffer(); })),
      recovery_(std::make_unique<SessionRecovery>(home_, boxes, *commands_)) {
    setObjectName("frmSegEdit");
    setWindowTitle(kProgramTitle);
    tick_->setObjectName("Timer1");
    // Nothing in the constructor starts the timer. The link's tickIntervalChosen signal, connected
    // in buildLinkAndRuns(), starts it at the chosen interval.
    connect(tick_, &QTimer::timeout, this, &MainWindow::onTick);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    sessionNameLabel_->setObjectName("lblTest");
    // The column runs name label, buffer, run panel, table, status label. insertPanel() later
    // places panels by their index in this order.
    layout->addWidget(sessionNameLabel_);
    layout->addWidget(buffer_);
    buffer_->hide();
    runPanel_ = new RunPanel(this);
    layout->addWidget(runPanel_);
    // Stretch 1 gives the table all spare height, so the panels around it keep their natural size.
    layout->addWidget(table_, 1);
    table_->hide();
    statusLabel_->setObjectName("lblStatus");
    // A long path wraps instead of widening the window.
    statusLabel_->setWordWrap(true);
    // An Ignored horizontal policy means the label's text length never sets a minimum window
    // width.
    statusLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusLabel_->hide();
    layout->addWidget(statusLabel_);
    // The window keeps ownership of handOver_ through the unique_ptr; the table is given only the
    // raw pointer.
    table_->setBufferLink(handOver_.get());
    connect(table_, &SessionTable::reported, this, &MainWindow::logReport);
    connect(buffer_, &SegmentBuffer::reported, this, &MainWindow::logReport);
    connect(table_, &SessionTable::bufferEnabled, buffer_, &SegmentBuffer::enableSegmentBuffer);
    connect(table_, &SessionTable::fieldClicked, buffer_, &SegmentBuffer::selectField);
    connect(table_, &SessionTable::segmentFieldsUpdateRequested, buffer_, &SegmentBuffer::updateSegmentFields);
    connect(table_, &SessionTable::segmentPanelsClosing, buffer_, &SegmentBuffer::endParameterEdit);
    // A saved record refreshes just its own row, the range n to n.
    connect(buffer_, &SegmentBuffer::recordSaved, table_, [this](int n) { table_->refreshRecords(n, n); });
    connect(commands_, &SessionCommands::sessionOpened, this, &MainWindow::onSessionOpened);
    // Saving keeps the history and marks where the saved state is; Save As too, though the
    // session then opens under its new name.
    connect(commands_, &SessionCommands::sessionSaved, history_, &HistoryController::sessionSaved);
    connect(structureEditor_, &StructureEditor::reported, this, &MainWindow::logReport);
    commandAvailability_ = new CommandAvailability(session_, *structureEditor_, this);
    connect(commands_, &SessionCommands::sessionClosed, this, &MainWindow::showNoSession);
    // While a session is open, the home folder names it for the next start, should this run
    // not end properly.
    connect(commands_, &SessionCommands::sessionOpened, this, [this] {
        // This slot was connected after onSessionOpened(), and Qt calls slots in connection order,
        // so the window shows the session before the recovery marker is written. A problem writing
        // it only shows in the status line.
        const QString problem = recovery_->sessionOpened(session_.path());
        if (!problem.isEmpty()) showStatus(problem);
    });
    // Once the program has left (a signal ended it while a question was open), a session
    // closing late keeps the marker the signal left for the next start.
    connect(commands_, &SessionCommands::sessionClosed, this, [this] {
        // unloaded_ is set once leaving has run; after that the closing no longer clears the
        // marker.
        if (!unloaded_) recovery_->sessionClosed();
    });
    // The cast gives null when the application object is not a GuardedApplication, and these
    // connections are then skipped. Queued, the slots run later from the event loop, not inside
    // the code that signalled.
    if (auto* app = qobject_cast<GuardedApplication*>(QCoreApplication::instance())) {
        connect(app, &GuardedApplication::fileFailed, commands_, &SessionCommands::closeAfterFailure,
                Qt::QueuedConnection);
        connect(app, &GuardedApplication::sessionFileChanged, commands_,
                &SessionCommands::resolveChangedFile, Qt::QueuedConnection);
    }
    setCentralWidget(central);
    // The separator is passed as a lambda, so each use reads the current decimalSep() rather than
    // the value at construction.
    randomSegments_ = new RandomSegmentCommands(session_, *table_, *buffer_, boxes_, home_,
                                                [this] { return decimalSep(); }, this);
    connect(randomSegments_, &RandomSegmentCommands::reported, this, &MainWindow::logReport);

    // This must come before the special editors, which take links_->link(), and before the
    // runStatusShown connection below, which needs runs_.
    buildLinkAndRuns(central);
    specialEditors_ = new SpecialSegmentEditors(session_, *table_, *structureEditor_, links_->link(), boxes_, settings().special,
                                                [this] { return decimalSep(); }, central);
    connect(specialEditors_, &SpecialSegmentEditors::reported, this, &MainWindow::logReport);
    const auto store = [this] { storeBuffer(); };
    const auto separator = [this] { return decimalSep(); };
    const auto status = [this](const QString& text) { showStatus(text); };
    // The timeline's panel goes just below the table, and Tab reaches it after the table.
    timeline_ = new TimelineController(
        home_, session_, *table_, boxes_, commands_->lastFolder,
        {this, central, [this](QWidget* panel) { insertPanel(panel, table_, {table_}); },
         [this](const std::function<void()>& change) { keepTableRows(change); }, store, status, separator});
    check_ = new SessionCheckController(home_, session_, *table_, boxes_, store, separator, this);
    exchange_ = new ExchangeController(home_, session_, *commands_, boxes_, store, separator, this);
    print_ = new PrintController(session_, boxes_, settings().printerFont, home_.path(), commands_->lastFolder, store,
                                 status, separator, this);
    // The appendix is asked of the timeline at print time, not fixed now.
    print_->setAppendix([this] { return timeline_->printAppendix(); });
    connect(runs_, &RunController::runStatusShown, timeline_, &TimelineController::showRun);
    // A fix is one edit: Paste and Insert follow the session's length, and the table shows
    // the fixed records.
    connect(check_, &SessionCheckController::fixApplied, commandAvailability_,
            &CommandAvailability::refreshGrowingCommands);
    connect(check_, &SessionCheckController::fixApplied, history_, &HistoryController::showRestored);
    // A restored segment goes to the device when the live view is on.
    connect(history_, &HistoryController::restoredShown, runs_, &RunController::showRestoredSegment);

    buildMenus();
    // The run controller's realtime switch sits permanently in the status bar.
    statusBar()->addWidget(runs_->realtimeSwitch());
    // Tab follows the column down, though the table was made before the buffer above it.
    FollowInTabOrder(runPanel_, table_);
    // Shown tools widen the row of tool labels.
    connect(buffer_, &SegmentBuffer::conversionToolsShown, this, &MainWindow::fitWidth, Qt::QueuedConnection);
}

MainWindow::~MainWindow() {
    // Taking the window down moves the focus off a field, which hands in its edit: none of
    // it may reach this window or its session, which are gone by then.
    buffer_->disconnect(this);
    // The buffer is a child widget, deleted by the QWidget base destructor after members such as
    // session_ are already destroyed. It must let go of the session here.
    buffer_->setSession(nullptr, decimalSep());
}

void MainWindow::buildLinkAndRuns(QWidget* column) {
    const auto keepRows = [this](const std::function<void()>& change) { keepTableRows(change); };
    // The ADC data view goes just below the buffer. Tab reaches it after the new-session panel if
    // that exists, else after the buffer.
    const auto placeSensorView = [this](QWidget* view) {
        insertPanel(view, buffer_, {newSessionPanel_, buffer_});
    };
    // With no system port given, the link uses the system's serial port.
    links_ = new LinkController(home_, settings().link, boxes_, {this, column, placeSensorView, keepRows}, nullptr, this);
    // qOverload picks QTimer::start(int), which restarts the timer at each newly chosen interval.
    connect(links_, &LinkController::tickIntervalChosen, tick_, qOverload<int>(&QTimer::start));
    // The clock is read through timeOfDay_ at each call, so a later setTimeOfDay() still reaches
    // the runs.
    runs_ = new RunController(*links_, home_, settings().run,
                              {session_, *buffer_, *table_, *runPanel_, column, keepRows,
                               [this] { return timeOfDay_->secondsSinceMidnight(); }},
                              this);
    connect(commands_, &SessionCommands::sessionClosed, runs_, &RunController::endOnSessionClose);
}

// Each of these forwards to the link controller, which owns the link, the simulated port and the
// device view.
DeviceLink& MainWindow::link() { return links_->link(); }

SimulatedSerialPort& MainWindow::simulatedPort() { return links_->simulatedPort(); }

bool MainWindow::simulatedPortChosen() const { return links_->simulatedPortChosen(); }

DeviceView& MainWindow::showDeviceView() { return links_->showDeviceView(); }

// The panel is made on first request and reused.
NewSessionPanel* MainWindow::newSessionPanel() {
    if (newSessionPanel_) return newSessionPanel_;
    newSessionPanel_ = new NewSessionPanel(centralWidget());
    // It goes just below the session name label, above the buffer, and Tab reaches it after the
    // buffer.
    insertPanel(newSessionPanel_, sessionNameLabel_, {buffer_});
    connect(newSessionPanel_, &NewSessionPanel::countChosen, this, [this](const QString& count) {
        // The panel hides only when the new session is made. On failure it stays for another try.
        if (commands_->newSession(count)) newSessionPanel_->hide();
    });
    return newSessionPanel_;
}

RevisionNotesFrame* MainWindow::revisionNotesFrame() {
    if (revDocs_) return revDocs_;
    revDocs_ = new RevisionNotesFrame(centralWidget());
    FollowInTabOrder(runPanel_, revDocs_);
    // The notes hide whenever the table closes its segment panels.
    connect(table_, &SessionTable::segmentPanelsClosing, revDocs_, &QWidget::hide);
    return revDocs_;
}

// A panel made after the window is up goes where start-up used to make it: below any overlay
// already open over the column, as it was made before them, and in the same place for Tab.
void MainWindow::insertPanel(QWidget* panel, QWidget* above,
                             std::initializer_list<QWidget*> tabAfter) {
    panel->hide();
    // The cast holds because the central layout is the QVBoxLayout built in the constructor.
    auto* layout = static_cast<QBoxLayout*>(centralWidget()->layout());
    // The panel goes one place below `above`. With `above` at index 1 it lands at 2. A widget not
    // in the layout gives indexOf -1, so the panel goes to the top.
    layout->insertWidget(layout->indexOf(above) + 1, panel);
    // lower() stacks it beneath its siblings, so overlays already open over the column stay in
    // front.
    panel->lower();
    // Only the first non-null widget counts. For {newSessionPanel_, buffer_} before the panel
    // exists, the buffer is followed. If every entry is null, the Tab order is left as it was.
    for (QWidget* before : tabAfter) {
        if (!before) continue;
        FollowInTabOrder(before, panel);
        return;
    }
}

// The history is closed first, and the buffer is detached from the session before the run buttons
// and timeline recompute their state.
void MainWindow::showNoSession() {
    history_->sessionClosed();
    sessionNameLabel_->clear();
    if (revDocs_) revDocs_->hide();
    table_->hide();
    buffer_->hide();
    buffer_->setSession(nullptr, decimalSep());
    commandAvailability_->sessionOpen(false);
    runs_->showRunButtons();
    timeline_->showIfWanted();
}

bool MainWindow::openSession(const QString& path) { return commands_->openPath(path); }

SessionPrinter* MainWindow::sessionPrinter() { return print_->printer(); }

void MainWindow::onSessionOpened() {
    history_->sessionOpened();
    const QString name = FromFsPath(session_.path().filename());
    sessionNameLabel_->setText(name);
    if (newSessionPanel_) newSessionPanel_->hide();
    const char sep = decimalSep();
    buffer_->setSession(&session_, sep);
    // The range editor is made once and keeps the separator of the first opened session.
    if (!rangeEditor_) {
        // The separator is known once start-up has tested it.
        rangeEditor_ = new RangeEditor(session_, *table_, *buffer_, boxes_, sep, this);
        connect(rangeEditor_, &RangeEditor::reported, this, &MainWindow::logReport);
    }
    table_->showSession(RecordsOf(session_), name, sep);
    int first = 1;
    buffer_->populateBuffer(first);
    // Both widgets appear inside keepTableRows(), so the window holds the table's rows while they
    // come.
    keepTableRows([this] {
        buffer_->show();
        table_->show();
    });
    commandAvailability_->sessionOpen(true);
    runs_->showRunButtons();
    timeline_->showIfWanted();
}

void MainWindow::storeBuffer() {
    // Without an open session there is no buffer to save, and nothing happens.
    if (!session_.isOpen()) return;
    // The step lives to the end of the function, spanning both the buffer save and the special
    // editors' pending updates.
    const HistoryStep step(session_);
    buffer_->saveBuffer(buffer_->currentRecord());
    specialEditors_->applyPendingUpdates();
}

void MainWindow::toggleLogFile() {
    const QString path = QDir::toNativeSeparators(home_.file(kLogFileName));
    if (log_.isOn()) {
        log_.switchOff();
        openLogFileAction_->setText(tr("Open Log File"));
        showStatus(tr("Log file closed: %1").arg(path));
        return;
    }
    // If switchOn throws, the action keeps "Open Log File" and the status line is untouched. Only
    // the error box shows.
    try {
        log_.switchOn(separators_);
        openLogFileAction_->setText(tr("Close Log File"));
        showStatus(tr("Log file started: %1").arg(path));
    } catch (const FileError& e) {
        showError(tr("File write ERROR!"),
                  path + "\r\n" + ErrorText(e));
    }
}

void MainWindow::logReport(const QString& context, const QString& message) {
    log_.report(context.toStdString(), message.toStdString());
}

void MainWindow::showStatus(const QString& text) {
    statusLabel_->setText(text);
    // Empty text hides the label, so it takes no room under the table.
    statusLabel_->setVisible(!text.isEmpty());
}

// RunTick drives this window's tick duties with the timer's current interval.
void MainWindow::onTick() { RunTick(link().tickState(), *this, tick_->interval()); }

void MainWindow::restoreViews() {
    // The views left open at the last exit come back with the first tick.
    viewBufferCodeAction_->setChecked(settings().window.viewBufferCode);
    buffer_->setCodePanelVisible(settings().window.viewBufferCode);
    // The link controller restores the ADC view and its menu action from the settings.
    links_->restoreSensorView();
    // A view back without the hidden key sequence brings its menu item, so it can be closed.
    if (settings().window.viewBufferCode) viewBufferCodeAction_->setVisible(true);
}

void MainWindow::runSegmentsTick() { runs_->tick(); }

int MainWindow::queueCount() const { return links_->link().queueCount(); }

void MainWindow::showUploadProgress(const UploadProgressView& view) { links_->showUploadProgress(view); }

// False before any session has opened, since the range editor is made then.
bool MainWindow::headingBlinking() const { return rangeEditor_ && rangeEditor_->blinkingHeading() != 0; }

void MainWindow::toggleHeadingStyle() { rangeEditor_->tick(kHeadingBlinkMs); }

bool MainWindow::adcDataVisible() const { return links_->sensorViewShown(); }

void MainWindow::refreshSensorLabels() { links_->refreshSensorView(); }

void MainWindow::pump() { link().tick(); }

void MainWindow::runSessionManager(bool includeFile) {
    // The question comes only when the open session has unsaved data. Any answer but Yes leaves
    // without running the manager.
    if (session_.dataChanged() &&
        boxes_.ask({kProgramTitle,
                    {tr("Data in the open file has not been saved."),
                     tr("If you want to send the open data file "),
                     tr("you should save it before proceeding."), tr("Do you wish to procede?")},
                    MessageButtons::YesNo, MessageIcon::Question}) != MessageAnswer::Yes)
        return;
    // The manager is made on first use and reused for later runs.
    if (!sessionManager_)
        sessionManager_ = new SessionManager({boxes_, home_, link(), commands_->lastFolder, this});
    sessionManager_->run(includeFile);
}

void MainWindow::advanceColourFlash() {
    FlashState& flash = log_.flash();
    // Example: with no flash under way, the clock is never read and the palette is untouched.
    if (!flash.active) return;  // the clock is not read on ticks without a flash
    // A false return means the flash did not change colour this tick, so the palette stays as it
    // is.
    if (!AdvanceColourFlash(flash, timeOfDay_->secondsSinceMidnight())) return;
    QPalette palette = this->palette();
    // The button-face colour means the application's own window colour returns, instead of a
    // converted BGR value.
    palette.setColor(QPalette::Window, flash.colour == kButtonFaceColour
                                           ? QApplication::palette().color(QPalette::Window)
                                           : FromBgr(flash.colour));
    setPalette(palette);
}

void MainWindow::loadFactorySessions() {
    const FactorySessionsResult result =
        StartFactorySessions(home_.path(), ProgramDataFolders(QCoreApplication::applicationDirPath()));
    // On success the report goes to the status line. Otherwise the problem shows one line per
    // newline in a warning box.
    if (result.started)
        showStatus(result.report);
    else
        boxes_.ask({tr("Load Factory Sessions"), result.problem.split('\n'), MessageButtons::Ok,
                    MessageIcon::Exclamation});
}

void MainWindow::showAbout() {
    AboutDialog about(boxes_, this);
    about.exec();
}

void MainWindow::showError(const QString& title, const QString& text) {
    // The text splits on "\r\n". toggleLogFile() joins the path and the error text with it, so
    // they show as two lines.
    boxes_.ask({title, text.split("\r\n"), MessageButtons::Ok, MessageIcon::Exclamation});
}

}  // namespace lumetra

/*
 * The main window's construction and its session handling. The constructor builds the column of
 * panels, the session table, the segment buffer, the editors and the device link, then wires their
 * signals so that the table drives the buffer, saved records refresh the table, and reports from
 * each part reach the log. Opening a session fills the table and the buffer and enables the
 * session commands; closing one hides them and detaches the buffer. storeBuffer must run before
 * anything replaces or reads the session, so that the buffer's record and any pending
 * special-segment edit go in first. Timer1's interval follows the transfer rate, and each of its
 * ticks goes to RunTimer1Tick.
 */
#include "seg_edit_window.h"

#include "common/qt/bgr_colour.h"
#include "common/ui/twips.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "guarded_application.h"
#include "common/ui/program_title.h"
#include "tool_label.h"
#include "editor/ui/buffer_link.h"
#include "editor/ui/range_editor.h"
#include "editor/ui/segment_buffer.h"
#include "editor/ui/session_table.h"
#include "editor/ui/structure_editor.h"
#include "devicelink/core/run_state.h"
#include "devicelink/ui/adc_data_frame.h"
#include "devicelink/qt/device_link.h"
#include "devicelink/ui/upload_progress_frame.h"
#include "devicelink/qt/port_slot_resolver.h"
#include "devicelink/qt/qt_serial_port.h"
#include "special/ui/biofeedback_panel.h"
#include "devicelink/ui/port_select_frame.h"
#include "special/ui/supplemental_panel.h"
#include "devicelink/ui/run_panel.h"
#include "devicelink/ui/transfer_rate_frame.h"
#include "about_dialog.h"
#include "revision_notes_frame.h"
#include "common/qt/core_text.h"
#include "common/core/file_error.h"
#include "session/core/home_files.h"
#include "session/core/record_file.h"
#include "session/ui/factory_sessions.h"
#include "common/qt/locale_numbers.h"
#include "session/ui/new_session_panel.h"
#include "editor/ui/random_prefs_window.h"
#include "session/ui/session_commands.h"
#include "common/qt/fs_path.h"
#include <QStatusBar>

namespace lumetra {

// The link's port-slot lambda reads config_.CommPortNumber each time it is called, not once here.
// A number picked later in the port-select frame is therefore used on the next lookup.
SegEditWindow::SegEditWindow(const HomeFolder& home, MessageBoxes& boxes, QWidget* parent)
    : QMainWindow(parent),
      home_(home),
      boxes_(boxes),
      log_(home.fsPath(kLogFileName), clock_),
      session_(home.fsPath(kBackupFileName)),
      timer1_(new QTimer(this)),
      lblTest_(new QLabel(this)),
      lblStatus_(new QLabel(this)),
      revDocs_(nullptr),
      table_(new SessionTable(boxes, this)),
      buffer_(new SegmentBuffer(this)),
      handOver_(std::make_unique<SegmentBufferLink>(*buffer_)),
      rangeEditor_(nullptr),
      structureEditor_(new StructureEditor(session_, *table_, *buffer_, boxes,
                                           home_.fsPath(kClipboardFileName), this)),
      fraOpenNew_(new NewSessionPanel(this)),
      fraChngTIrate_(nullptr),
      commands_(new SessionCommands(session_, home_, boxes, this, [this] { storeBuffer(); })),
      link_(new DeviceLink(new QtSerialPort, [this] { return ResolvePortSlot(home_, config_.CommPortNumber); },
                           this)),
      fraADCdata_(new AdcDataFrame(this)),
      fraProgBar_(new UploadProgressFrame(this)) {
    setObjectName("frmSegEdit");
    setWindowTitle(kProgramTitle);
    timer1_->setObjectName("Timer1");
    // Timer1 is only connected here; setTransferRate is what starts it.
    connect(timer1_, &QTimer::timeout, this, &SegEditWindow::onTimer1);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    // The panels are laid out in twips for the window's fixed width and an 8-point font.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    QFont font = this->font();
    font.setPointSizeF(8);
    setFont(font);
    lblTest_->setObjectName("lblTest");
    layout->addWidget(lblTest_);
    layout->addWidget(fraOpenNew_);
    // The panels start hidden and appear once a session is opened or a new one is being chosen.
    fraOpenNew_->hide();
    layout->addWidget(buffer_);
    buffer_->hide();
    layout->addWidget(fraADCdata_);
    // Layout order is screen order: the run panel sits between the ADC data frame and the session
    // table.
    runPanel_ = new RunPanel(this);
    layout->addWidget(runPanel_);
    fraADCdata_->hide();
    // Stretch 1 gives the table all the spare height.
    layout->addWidget(table_, 1);
    table_->hide();
    lblStatus_->setObjectName("lblStatus");
    // A long path wraps instead of widening the window.
    lblStatus_->setWordWrap(true);
    // An Ignored horizontal policy keeps the label's text width out of the window's size hint.
    lblStatus_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblStatus_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblStatus_->hide();
    layout->addWidget(lblStatus_);
    // The table reaches the buffer through handOver_, which the window owns, so the link lasts as
    // long as the window.
    table_->setBufferLink(handOver_.get());
    connect(table_, &SessionTable::reported, this, &SegEditWindow::logReport);
    connect(buffer_, &SegmentBuffer::reported, this, &SegEditWindow::logReport);
    connect(table_, &SessionTable::bufferEnabled, buffer_, &SegmentBuffer::enableSegmentBuffer);
    connect(table_, &SessionTable::fieldClicked, buffer_, &SegmentBuffer::selectField);
    connect(table_, &SessionTable::parmsUpdateRequested, buffer_, &SegmentBuffer::upDateSegParms);
    connect(table_, &SessionTable::segmentPanelsClosing, buffer_, &SegmentBuffer::endParameterEdit);
    connect(buffer_, &SegmentBuffer::recordSaved, table_, &SessionTable::refresh);
    // The panel stays open when newSession fails, so another count can be chosen.
    connect(fraOpenNew_, &NewSessionPanel::countChosen, this, [this](const QString& count) {
        if (commands_->newSession(count)) fraOpenNew_->hide();
    });
    connect(commands_, &SessionCommands::sessionOpened, this, &SegEditWindow::onSessionOpened);
    connect(structureEditor_, &StructureEditor::reported, this, &SegEditWindow::logReport);
    connect(structureEditor_, &StructureEditor::commandsChanged, this,
            &SegEditWindow::enableGrowingCommands);
    connect(commands_, &SessionCommands::sessionClosed, this, &SegEditWindow::showNoSession);
    // When the application is not a GuardedApplication, file failures and outside changes to the
    // session file are not acted on here.
    if (auto* app = qobject_cast<GuardedApplication*>(QCoreApplication::instance())) {
        // Queued, so the session is closed or reloaded from the event loop after the failing call
        // has returned, not inside it.
        connect(app, &GuardedApplication::fileFailed, commands_, &SessionCommands::closeAfterFailure,
                Qt::QueuedConnection);
        connect(app, &GuardedApplication::sessionFileChanged, commands_,
                &SessionCommands::resolveChangedFile, Qt::QueuedConnection);
    }
    setCentralWidget(central);
    // These frames are children of the central widget but are not in the layout. They float over
    // the column and are shown only on demand.
    revDocs_ = new RevisionNotesFrame(central);
    // The factory makes a new QtSerialPort on each call, apart from the one the device link owns.
    fraSelctPort_ = new PortSelectFrame(home_, [] { return std::make_unique<QtSerialPort>(); }, central);
    fraSelctPort_->hide();
    // The chosen number is read by the device link's port-slot lambda.
    connect(fraSelctPort_, &PortSelectFrame::portChosen, this, [this](int n) { config_.CommPortNumber = n; });
    fraChngTIrate_ = new TransferRateFrame(central);
    fraChngTIrate_->hide();
    // A new rate restarts Timer1 with a new interval.
    connect(fraChngTIrate_, &TransferRateFrame::rateChanged, this, &SegEditWindow::setTransferRate);
    revDocs_->hide();
    connect(table_, &SessionTable::segmentPanelsClosing, revDocs_, &QWidget::hide);

    buildMenus();
    buildToolLabels();
    buildLinkViews();
    buildRunViews();
}

SegEditWindow::~SegEditWindow() {
    // Taking the window down moves the focus off a field, which hands in its edit: none of
    // it may reach this window or its session, which are gone by then.
    buffer_->disconnect(this);
    buffer_->setSession(nullptr, decimalSep());
}

// Connected to sessionClosed. The buffer loses its session pointer so that no later edit can write
// into the closed file. The run buttons are refreshed because they depend on the session table.
void SegEditWindow::showNoSession() {
    lblTest_->clear();
    revDocs_->hide();
    table_->hide();
    buffer_->hide();
    buffer_->setSession(nullptr, decimalSep());
    enableSessionCommands(false);
    showRunButtons();
}

// The views are filled by onSessionOpened, which is connected to the commands' sessionOpened
// signal.
bool SegEditWindow::openSession(const QString& path) { return commands_->openPath(path); }

void SegEditWindow::onSessionOpened() {
    const QString name = FromFsPath(session_.path().filename());
    lblTest_->setText(name);
    fraOpenNew_->hide();
    const char sep = decimalSep();
    buffer_->setSession(&session_, sep);
    // The range editor is built on the first open only. It keeps a reference to session_, a member
    // that stays the same object for every session opened later.
    if (!rangeEditor_) {
        // The separator is known once start-up has tested it.
        rangeEditor_ = new RangeEditor(session_, *table_, *buffer_, boxes_, sep, this);
        connect(rangeEditor_, &RangeEditor::reported, this, &SegEditWindow::logReport);
    }
    // The table gets the record count and a reader that fetches record n from the session when
    // asked.
    SessionRecords records{session_.totalRecords(),
                           [this](int n) { return session_.records().read(n); }};
    table_->showSession(std::move(records), name, sep);
    // The buffer starts at record 1.
    int first = 1;
    buffer_->populateBuffer(first);
    buffer_->show();
    table_->show();
    enableSessionCommands(true);
    showRunButtons();
}

// Also handed to SessionCommands as its callback, so the commands can have the buffer stored
// before they change the session. With no open session there is nothing to store.
void SegEditWindow::storeBuffer() {
    if (!session_.isOpen()) return;
    buffer_->saveBuffer(buffer_->currentRecord());
    // An open special-segment editor works on this session: its edit goes in now, before
    // another session could take its place.
    if (supplementalPanel_) supplementalPanel_->applyPendingUpdate();
    if (biofeedbackPanel_) biofeedbackPanel_->applyPendingUpdate();
}

// The log toggles between on and off, and the menu text tracks the state. When starting fails, the
// log stays off, the menu text is unchanged, and an error box shows the path and the reason.
void SegEditWindow::toggleLogFile() {
    const QString path = QDir::toNativeSeparators(home_.file(kLogFileName));
    if (log_.isOn()) {
        log_.switchOff();
        mnuStartLogfile_->setText(tr("Open Log File"));
        showStatus(tr("Log file closed: %1").arg(path));
        return;
    }
    try {
        log_.switchOn(separators_);
        mnuStartLogfile_->setText(tr("Close Log File"));
        showStatus(tr("Log file started: %1").arg(path));
    } catch (const FileError& e) {
        showError(tr("File write ERROR!"),
                  path + "\r\n" + ErrorText(e));
    }
}

void SegEditWindow::logReport(const QString& context, const QString& message) {
    log_.report(context.toStdString(), message.toStdString());
}

// Empty text hides the label so that it takes no room.
void SegEditWindow::showStatus(const QString& text) {
    lblStatus_->setText(text);
    lblStatus_->setVisible(!text.isEmpty());
}

// Each tick passes the link's timer state, this window and the current interval to RunTimer1Tick.
void SegEditWindow::onTimer1() { RunTimer1Tick(link_->timerState(), *this, timer1_->interval()); }

// Both special panels are children of the central widget and float over the column. They share the
// session, the table, the structure editor, the link and config_.
void SegEditWindow::buildSpecialPanels() {
    auto* area = centralWidget();
    supplementalPanel_ = new SupplementalPanel(session_, *table_, *structureEditor_, *link_, boxes_, config_,
                                               decimalSep(), area);
    biofeedbackPanel_ = new BiofeedbackPanel(session_, *table_, *structureEditor_, *link_, boxes_, config_,
                                             decimalSep(), area);
    connect(supplementalPanel_, &SupplementalPanel::reported, this, &SegEditWindow::logReport);
    connect(biofeedbackPanel_, &BiofeedbackPanel::reported, this, &SegEditWindow::logReport);
    connect(table_, &SessionTable::supplementalEditorRequested, this, &SegEditWindow::openSupplementalEditor);
    connect(table_, &SessionTable::biofeedbackEditorRequested, this, &SegEditWindow::openBiofeedbackEditor);
    // Selecting another segment keeps what the open editor changed.
    connect(table_, &SessionTable::segmentPanelsClosing, supplementalPanel_, &SupplementalPanel::applyPendingUpdate);
    connect(table_, &SessionTable::segmentPanelsClosing, biofeedbackPanel_, &BiofeedbackPanel::applyPendingUpdate);
}

void SegEditWindow::openSupplementalEditor(int record) {
    // A pending biofeedback edit is applied before the other editor opens, so switching editors
    // loses no change.
    biofeedbackPanel_->applyPendingUpdate();
    supplementalPanel_->move(0, 0);
    supplementalPanel_->openFor(record);
    supplementalPanel_->raise();
}

void SegEditWindow::openBiofeedbackEditor(int record) {
    supplementalPanel_->applyPendingUpdate();
    biofeedbackPanel_->move(0, 0);
    // The panel is raised only when openFor accepts the record.
    if (biofeedbackPanel_->openFor(record)) biofeedbackPanel_->raise();
}

void SegEditWindow::setTransferRate(int value) {
    config_.XferSpeed = value;
    timer1_->stop();
    // The rate is in tens of milliseconds: a value of 5 gives a 50 ms tick.
    timer1_->setInterval(value * 10);
    timer1_->start();
}

void SegEditWindow::advanceColourFlash() {
    FlashState& flash = log_.flash();
    // Nothing is repainted unless AdvanceColourFlash reports a change at this time of day.
    if (!AdvanceColourFlash(flash, clock_.secondsSinceMidnight())) return;
    QPalette palette = this->palette();
    // The button-face colour maps back to the application's own window colour; any other colour is
    // converted from BGR.
    palette.setColor(QPalette::Window, flash.colour == kButtonFaceColour
                                           ? QApplication::palette().color(QPalette::Window)
                                           : FromBgr(flash.colour));
    setPalette(palette);
}

void SegEditWindow::randomizeSelection() {
    if (!session_.isOpen()) return;
    table_->setSomeValus();
    // The table's values and the buffer are saved first, so the random values start from the
    // latest edits.
    buffer_->saveBuffer(table_->currentRecord());
    std::vector<SegmentRecord> records = session_.records().readAll();
    const Selection selected = table_->selection();
    // Only records from the selection's start to its finish are randomized, and the indices of
    // those changed come back.
    const std::vector<int> changed = RandomizeRange(records, {selected.start, selected.finish},
                                                    randomPrefs_, random_, decimalSep());
    try {
        // Only the changed records are written, and the flag is true only when at least one
        // changed.
        session_.writeRecords(EditsOf(records, changed), !changed.empty());
    } catch (const FileError& e) {
        showError(tr("File write ERROR!"), ErrorText(e));
    }
    // Even after a failed write, the buffer and the table are reloaded from what the session
    // holds.
    int current = table_->currentRecord();
    buffer_->populateBuffer(current);
    table_->refresh();
}

void SegEditWindow::editRandomPrefs() {
    RandomPrefsWindow window(home_.file(kRandomPrefsFileName), boxes_,
                             decimalSep(), this);
    window.move(pos());
    // The prefs are kept only when the dialog is accepted; Cancel leaves them as they were.
    if (window.exec() == QDialog::Accepted) randomPrefs_ = window.prefs();
}

void SegEditWindow::loadFactorySessions() {
    const FactorySessionsResult result =
        StartFactorySessions(home_.path(), ProgramDataFolders(QCoreApplication::applicationDirPath()));
    // A successful start shows its report in the status line. A problem is split at newlines into
    // the lines of a message box.
    if (result.started)
        showStatus(result.report);
    else
        boxes_.ask({tr("Load Factory Sessions"), result.problem.split('\n'), MessageButtons::Ok,
                    MessageIcon::Exclamation});
}

void SegEditWindow::showAbout() {
    AboutDialog about(boxes_, this);
    about.exec();
}

void SegEditWindow::showError(const QString& title, const QString& text) {
    // The text is split at CRLF into message lines: "path\r\nreason" gives two lines.
    boxes_.ask({title, text.split("\r\n"), MessageButtons::Ok, MessageIcon::Exclamation});
}

}  // namespace lumetra

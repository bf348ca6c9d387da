#include "seg_edit_window.h"

#include "app/ui/twips.h"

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

#include "app/ui/program_title.h"
#include "app/ui/tool_label.h"
#include "editor/ui/buffer_link.h"
#include "editor/ui/range_editor.h"
#include "editor/ui/segment_buffer.h"
#include "editor/ui/session_table.h"
#include "editor/ui/structure_editor.h"
#include "manager/ui/about_dialog.h"
#include "manager/ui/revision_notes_frame.h"
#include "session/core/file_error.h"
#include "session/core/record_file.h"
#include "session/ui/factory_sessions.h"
#include "session/ui/locale_numbers.h"
#include "session/ui/new_session_panel.h"
#include "session/ui/random_prefs_window.h"
#include "session/ui/session_commands.h"
#include "session/ui/fs_path.h"
#include <QStatusBar>

namespace lumetra {
namespace {

constexpr int kWindowWidthTwips = 8925;
constexpr const char* kTemplateFile = "New.New";
constexpr const char* kBackupFile = "Backup.bak";

// Files that only live while the program runs.
const char* const kWorkingFiles[] = {"TempAlbFile.Tem", "Backup.bak",        "New.LM2",
                                     "Temp.clp",        "IntSeshnBuffr.Tmp", "tempPaste.tmp"};

QString FromCore(const std::string& text) { return QString::fromLocal8Bit(text.c_str()); }

QColor ToQColor(std::uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

void SetEnabled(QObject* command, bool enable) {
    if (auto* action = qobject_cast<QAction*>(command)) action->setEnabled(enable);
    if (auto* widget = qobject_cast<QWidget*>(command)) widget->setEnabled(enable);
}

}  // namespace

SegEditWindow::SegEditWindow(const HomeFolder& home, MessageBoxes& boxes, QWidget* parent)
    : QMainWindow(parent),
      home_(home),
      boxes_(boxes),
      log_(home.fsPath(kLogFileName), clock_),
      session_(home.fsPath(kBackupFile)),
      timer1_(new QTimer(this)),
      lblTest_(new QLabel(this)),
      revDocs_(nullptr),
      table_(new SessionTable(boxes, this)),
      buffer_(new SegmentBuffer(this)),
      handOver_(std::make_unique<SegmentBufferLink>(*buffer_)),
      rangeEditor_(nullptr),
      structureEditor_(new StructureEditor(session_, *table_, *buffer_, boxes,
                                           home_.fsPath(kClipboardFileName), this)),
      fraOpenNew_(new NewSessionPanel(this)),
      commands_(new SessionCommands(session_, home_, boxes, this, [this] { storeBuffer(); })) {
    setObjectName("frmSegEdit");
    setWindowTitle(kProgramTitle);
    timer1_->setObjectName("Timer1");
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
    fraOpenNew_->hide();
    layout->addWidget(buffer_);
    buffer_->hide();
    layout->addWidget(table_, 1);
    table_->hide();
    table_->setBufferLink(handOver_.get());
    connect(table_, &SessionTable::reported, this, &SegEditWindow::logReport);
    connect(buffer_, &SegmentBuffer::reported, this, &SegEditWindow::logReport);
    connect(table_, &SessionTable::bufferEnabled, buffer_, &SegmentBuffer::enableSegmentBuffer);
    connect(table_, &SessionTable::fieldClicked, buffer_, &SegmentBuffer::selectField);
    connect(table_, &SessionTable::parmsUpdateRequested, buffer_, &SegmentBuffer::upDateSegParms);
    connect(table_, &SessionTable::segmentPanelsClosing, buffer_, &SegmentBuffer::endParameterEdit);
    connect(buffer_, &SegmentBuffer::recordSaved, table_, &SessionTable::refresh);
    connect(fraOpenNew_, &NewSessionPanel::countChosen, this, [this](const QString& count) {
        if (commands_->newSession(count)) fraOpenNew_->hide();
    });
    connect(commands_, &SessionCommands::sessionOpened, this, &SegEditWindow::onSessionOpened);
    connect(structureEditor_, &StructureEditor::reported, this, &SegEditWindow::logReport);
    connect(structureEditor_, &StructureEditor::commandsChanged, this,
            &SegEditWindow::enableGrowingCommands);
    connect(commands_, &SessionCommands::sessionClosed, this, &SegEditWindow::showNoSession);
    setCentralWidget(central);
    revDocs_ = new RevisionNotesFrame(central);
    revDocs_->hide();
    connect(table_, &SessionTable::segmentPanelsClosing, revDocs_, &QWidget::hide);

    buildMenus();
    buildToolLabels();
}

SegEditWindow::~SegEditWindow() = default;

QAction* SegEditWindow::addCommand(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

void SegEditWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* newFile = addCommand(file, "mnuNewFile", tr("&New File"));
    newFile->setShortcut(QKeySequence::New);
    connect(newFile, &QAction::triggered, fraOpenNew_, &NewSessionPanel::ask);
    QAction* openFile = addCommand(file, "mnuOpenFile", tr("&Open File"));
    openFile->setShortcut(QKeySequence::Open);
    connect(openFile, &QAction::triggered, commands_, &SessionCommands::openFile);
    QAction* saveFile = addCommand(file, "mnuSaveFile", tr("&Save File"));
    saveFile->setShortcut(QKeySequence::Save);
    connect(saveFile, &QAction::triggered, commands_, &SessionCommands::saveFile);
    QAction* saveAs = addCommand(file, "mnuSaveAs", tr("Save &As ..."));
    saveAs->setShortcut(QKeySequence::SaveAs);
    connect(saveAs, &QAction::triggered, commands_, &SessionCommands::saveAs);
    QAction* closeFile = addCommand(file, "mnuCloseFile", tr("&Close File"));
    closeFile->setShortcut(QKeySequence::Close);
    connect(closeFile, &QAction::triggered, commands_, &SessionCommands::closeFile);
    file->addSeparator();
    QAction* loadSessions = addCommand(file, "mnuLoadSeshns", tr("&Load Factory Sessions"));
    connect(loadSessions, &QAction::triggered, this, &SegEditWindow::loadFactorySessions);
    connect(addCommand(file, "mnuRename", tr("&Rename Session")), &QAction::triggered, commands_,
            &SessionCommands::renameFile);
    connect(addCommand(file, "mnuDelSeshn", tr("&Delete Session")), &QAction::triggered, commands_,
            &SessionCommands::deleteFile);
    file->addSeparator();
    QAction* exit = addCommand(file, "mnuExit", tr("E&xit"));
    exit->setShortcut(QKeySequence::Quit);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    sessionCommands_ = {saveFile, saveAs, closeFile};
    noSessionCommands_ = {newFile, openFile, loadSessions};

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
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
    sessionCommands_ << selectAll << selectBoundaries << cut << copy << deleteRow;
    pasteCommands_ << paste;
    insertCommands_ << insertRow;

    QMenu* utilities = menuBar()->addMenu(tr("&Utilities"));
    mnuViewCode_ = addCommand(utilities, "mnuViewCode", tr("View Buffer Codes"));
    mnuViewCode_->setCheckable(true);
    mnuViewCode_->setVisible(false);  // one of the tools the hidden key sequence reveals
    connect(mnuViewCode_, &QAction::toggled, this, [this](bool shown) {
        config_.ViewCode = shown;
        buffer_->setCodePanelVisible(shown);
    });
    connect(buffer_, &SegmentBuffer::conversionToolsShown, mnuViewCode_, &QAction::setVisible);
    QMenu* random = utilities->addMenu(tr("Random Options"));
    QAction* randomize = addCommand(random, "mnuRndmSegs", tr("Randomize Selected Segments"));
    connect(randomize, &QAction::triggered, this, &SegEditWindow::randomizeSelection);
    connect(addCommand(random, "mnuEditRndmPrefs", tr("Edit Random Preferences")), &QAction::triggered,
            this, &SegEditWindow::editRandomPrefs);
    sessionCommands_ << randomize;

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    connect(addCommand(help, "mnuHelpAbout", tr("&About")), &QAction::triggered, this,
            &SegEditWindow::showAbout);
    QMenu* revDocs = help->addMenu(tr("Revision Documentation"));
    revDocs->menuAction()->setObjectName("mnuRevDocs");
    connect(addCommand(revDocs, "mnuWinProg", tr("Windows Session Editor")), &QAction::triggered,
            this, [this] {
                revDocs_->setGeometry(centralWidget()->rect());
                revDocs_->showNotes(RevisionNotes::EditorProgram);
            });
    connect(addCommand(revDocs, "mnuLmtrOSCode", tr("Lumetra OS Code")), &QAction::triggered,
            this, [this] {
                revDocs_->setGeometry(centralWidget()->rect());
                revDocs_->showNotes(RevisionNotes::DeviceOperatingCode);
            });
    mnuStartLogfile_ = addCommand(help, "mnuStartLogfile", tr("Open Log File"));
    connect(mnuStartLogfile_, &QAction::triggered, this, &SegEditWindow::toggleLogFile);
}

void SegEditWindow::buildToolLabels() {
    const struct {
        int index;
        const char* caption;
        std::function<void()> run;
        bool needsSession;
    } tools[] = {
        {9, "New File", [this] { fraOpenNew_->ask(); }, false},
        {1, "Open File", [this] { commands_->openFile(); }, false},
        {2, "Save File", [this] { commands_->saveFile(); }, true},
        {0, "Close File", [this] { commands_->closeFile(); }, true},
        {3, "Insert Segment", [this] { structureEditor_->insertSegment(); }, true},
        {4, "Delete Segment", [this] { structureEditor_->deleteSegment(); }, true},
    };
    for (const auto& tool : tools) {
        auto* label = new ToolLabel(tool.index, tr(tool.caption), this);
        statusBar()->addWidget(label);
        connect(label, &ToolLabel::clicked, this, tool.run);
        if (tool.index == 3)
            insertCommands_ << label;
        else
            (tool.needsSession ? sessionCommands_ : noSessionCommands_) << label;
    }
    enableSessionCommands(false);
}

void SegEditWindow::enableSessionCommands(bool enable) {
    for (QObject* command : sessionCommands_) SetEnabled(command, enable);
    for (QObject* command : noSessionCommands_) SetEnabled(command, !enable);
    enableGrowingCommands();
}

void SegEditWindow::enableGrowingCommands() {
    for (QObject* command : pasteCommands_)
        SetEnabled(command, session_.isOpen() && structureEditor_->canPaste());
    for (QObject* command : insertCommands_) SetEnabled(command, structureEditor_->canInsert());
}

bool SegEditWindow::load() {
    lock_ = std::make_unique<QLockFile>(home_.file("Lumetra.lock"));
    if (!lock_->tryLock(0)) {
        boxes_.ask({kProgramTitle, {QStringLiteral(" %1 is already running.").arg(kProgramTitle)},
                    MessageButtons::Ok, MessageIcon::None});
        lock_.reset();
        return false;
    }
    separators_ = TestDecimalSeparator();
    config_ = BuiltInConfig(decimalSep());
    const QFont font = this->font();
    config_.PrinterFont = {font.family().toStdString(), float(font.pointSizeF()), font.bold(),
                           font.italic(), 0};
    loadRandomPrefs();
    buildTemplate();
    showNoSession();
    removeBackup();
    readConfig();
    timer1_->start(10);
    return true;
}

void SegEditWindow::buildTemplate() {
    const QString path = home_.file(kTemplateFile);
    QFile::remove(path);
    recordBuffer_ = DefaultSegment(decimalSep());
    try {
        RecordFile templateFile(home_.fsPath(kTemplateFile), RecordFile::Mode::CreateEmpty);
        templateFile.write(1, recordBuffer_);
    } catch (const FileError& e) {
        showError(tr("File write ERROR!"), QDir::toNativeSeparators(path) + "\r\n" + FromCore(e.what()));
    }
}

void SegEditWindow::removeBackup() {
    QFile backup(home_.file(kBackupFile));
    if (backup.exists() && !backup.remove()) showError(kProgramTitle, backup.errorString());
}

void SegEditWindow::showNoSession() {
    lblTest_->clear();
    revDocs_->hide();
    table_->hide();
    buffer_->hide();
    buffer_->setSession(nullptr, decimalSep());
    enableSessionCommands(false);
}

void SegEditWindow::readConfig() {
    const std::filesystem::path path = home_.fsPath(kConfigFileName);
    if (!QFile::exists(home_.file(kConfigFileName))) {
        boxes_.ask({tr("No initialzation file found"), {tr("Need to select Comm Port")},
                    MessageButtons::OkCancel, MessageIcon::None});
        try {
            WriteFileAtomic(path, DefaultConfigText(config_));
        } catch (const FileError& e) {
            showError(tr("File write ERROR!"), FromCore(e.what()));
        }
    }
    const QSize screen = this->screen()->size();
    const ScreenTwips twips{double(screen.width()) * kTwipsPerPixel,
                            double(screen.height()) * kTwipsPerPixel};
    try {
        // Settings never run to more than a few hundred bytes; anything past 64 KiB is junk.
        std::string text = ReadWholeFile(path, 64 * 1024);
        ReadConfigText(text, twips, config_);
    } catch (const FileError&) {
        // An unreadable settings file leaves the built-in settings in force.
    }
    // Only positions beyond the screen's far edge are reset; keep the rest within reach
    // of an int before converting.
    move(int(qBound(-twips.width, double(config_.WindowLeft), twips.width)) / kTwipsPerPixel,
         int(qBound(-twips.height, double(config_.WindowTop), twips.height)) / kTwipsPerPixel);
    setFixedWidth(kWindowWidthTwips / kTwipsPerPixel);
}

void SegEditWindow::writeConfig() {
    config_.WindowTop = float(y() * kTwipsPerPixel);
    config_.WindowLeft = float(x() * kTwipsPerPixel);
    try {
        WriteFileAtomic(home_.fsPath(kConfigFileName), WriteConfigText(config_));
    } catch (const FileError& e) {
        showError(tr("File write ERROR!"),
                  QDir::toNativeSeparators(home_.file(kConfigFileName)) + "\r\n" + FromCore(e.what()));
    }
}

bool SegEditWindow::openSession(const QString& path) { return commands_->openPath(path); }

void SegEditWindow::onSessionOpened() {
    const QString name = FromFsPath(session_.path().filename());
    lblTest_->setText(name);
    fraOpenNew_->hide();
    const char sep = decimalSep();
    buffer_->setSession(&session_, sep);
    if (!rangeEditor_) {
        // The separator is known once start-up has tested it.
        rangeEditor_ = new RangeEditor(session_, *table_, *buffer_, boxes_, sep, this);
        connect(rangeEditor_, &RangeEditor::reported, this, &SegEditWindow::logReport);
    }
    SessionRecords records{session_.totalRecords(),
                           [this](int n) { return session_.records().read(n); }};
    table_->showSession(std::move(records), name, sep);
    int first = 1;
    buffer_->populateBuffer(first);
    buffer_->show();
    table_->show();
    enableSessionCommands(true);
}

void SegEditWindow::storeBuffer() {
    if (session_.isOpen()) buffer_->saveBuffer(buffer_->currentRecord());
}

void SegEditWindow::closeEvent(QCloseEvent* event) {
    queryUnload();
    event->accept();
}

void SegEditWindow::queryUnload() {
    if (unloaded_ || !lock_) return;
    unloaded_ = true;
    commands_->closeForExit();
    if (log_.isOn()) log_.switchOff();
    deleteWorkingFiles();
    writeConfig();
    timer1_->stop();
    lock_.reset();
}

void SegEditWindow::deleteWorkingFiles() {
    for (const char* name : kWorkingFiles) QFile::remove(home_.file(name));
}

void SegEditWindow::toggleLogFile() {
    if (log_.isOn()) {
        log_.switchOff();
        mnuStartLogfile_->setText(tr("Open Log File"));
        return;
    }
    try {
        log_.switchOn(separators_);
        mnuStartLogfile_->setText(tr("Close Log File"));
    } catch (const FileError& e) {
        showError(tr("File write ERROR!"),
                  QDir::toNativeSeparators(home_.file(kLogFileName)) + "\r\n" + FromCore(e.what()));
    }
}

void SegEditWindow::logReport(const QString& context, const QString& message) {
    log_.report(context.toStdString(), message.toStdString());
}

// The tick duties built so far, in their fixed order.
void SegEditWindow::onTimer1() {
    if (firstTick_) {
        // The panels left open at the last exit come back with the first tick.
        firstTick_ = false;
        mnuViewCode_->setChecked(config_.ViewCode);
        buffer_->setCodePanelVisible(config_.ViewCode);
    }
    advanceColourFlash();
    if (rangeEditor_) rangeEditor_->tick(timer1_->interval());
}

void SegEditWindow::advanceColourFlash() {
    FlashState& flash = log_.flash();
    if (!AdvanceColourFlash(flash, clock_.secondsSinceMidnight())) return;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, flash.colour == kButtonFaceColour
                                           ? QApplication::palette().color(QPalette::Window)
                                           : ToQColor(flash.colour));
    setPalette(palette);
}

void SegEditWindow::loadRandomPrefs() {
    try {
        randomPrefs_ = LoadRandomPrefs(home_.fsPath(kRandomPrefsFileName));
    } catch (const FileError& e) {
        randomPrefs_ = RandomPrefs{};
        logReport("Form_Load", FromCore(e.what()));
    }
}

void SegEditWindow::randomizeSelection() {
    if (!session_.isOpen()) return;
    table_->setSomeValus();
    buffer_->saveBuffer(table_->currentRecord());
    std::vector<SegmentRecord> records = session_.records().readAll();
    const Selection selected = table_->selection();
    const std::vector<int> changed = RandomizeRange(records, {selected.start, selected.finish},
                                                    randomPrefs_, random_, decimalSep());
    try {
        for (int n : changed) session_.records().write(n, records[static_cast<std::size_t>(n - 1)]);
    } catch (const FileError& e) {
        showError(tr("File write ERROR!"), FromCore(e.what()));
    }
    if (!changed.empty()) session_.setDataChanged(true);
    int current = table_->currentRecord();
    buffer_->populateBuffer(current);
    table_->refresh();
}

void SegEditWindow::editRandomPrefs() {
    RandomPrefsWindow window(home_.file(kRandomPrefsFileName), boxes_,
                             decimalSep(), this);
    window.move(pos());
    if (window.exec() == QDialog::Accepted) randomPrefs_ = window.prefs();
}

void SegEditWindow::loadFactorySessions() {
    FactorySessionsResult result = StartFactorySessions(home_.path());
    if (!result.started)
        boxes_.ask({tr("Load Factory Sessions"), {result.problem}, MessageButtons::Ok,
                    MessageIcon::Exclamation});
}

void SegEditWindow::showAbout() {
    AboutDialog about(boxes_, this);
    about.exec();
}

void SegEditWindow::showError(const QString& title, const QString& text) {
    boxes_.ask({title, text.split("\r\n"), MessageButtons::Ok, MessageIcon::Exclamation});
}

}  // namespace lumetra

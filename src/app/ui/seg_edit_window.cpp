#include "seg_edit_window.h"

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
#include "editor/ui/session_table.h"
#include "manager/ui/about_dialog.h"
#include "manager/ui/revision_notes_frame.h"
#include "session/core/file_error.h"
#include "session/core/record_file.h"
#include "session/ui/factory_sessions.h"
#include "session/ui/locale_numbers.h"

namespace lumetra {
namespace {

constexpr int kTwipsPerPixel = 15;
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
      table_(new SessionTable(boxes, this)) {
    setObjectName("frmSegEdit");
    setWindowTitle(kProgramTitle);
    timer1_->setObjectName("Timer1");
    connect(timer1_, &QTimer::timeout, this, &SegEditWindow::onTimer1);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    lblTest_->setObjectName("lblTest");
    layout->addWidget(lblTest_);
    layout->addWidget(table_, 1);
    table_->hide();
    connect(table_, &SessionTable::reported, this, &SegEditWindow::logReport);
    setCentralWidget(central);
    revDocs_ = new RevisionNotesFrame(central);
    revDocs_->hide();
    connect(table_, &SessionTable::segmentPanelsClosing, revDocs_, &QWidget::hide);

    buildMenus();
}

SegEditWindow::~SegEditWindow() = default;

QAction* SegEditWindow::addCommand(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

void SegEditWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    connect(addCommand(file, "mnuLoadSeshns", tr("&Load Factory Sessions")), &QAction::triggered,
            this, &SegEditWindow::loadFactorySessions);
    file->addSeparator();
    QAction* exit = addCommand(file, "mnuExit", tr("E&xit"));
    exit->setShortcut(QKeySequence::Quit);
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    QMenu* select = edit->addMenu(tr("&Select"));
    QAction* selectAll = addCommand(select, "mnuSlctAll", tr("&All"));
    connect(selectAll, &QAction::triggered, table_, &SessionTable::selectAll);
    QAction* selectBoundaries = addCommand(select, "mnuSlctBndry", tr("Segment &Boundaries"));
    connect(selectBoundaries, &QAction::triggered, table_, &SessionTable::openBoundaryDialog);
    sessionCommands_ = {selectAll, selectBoundaries};
    enableSessionCommands(false);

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

void SegEditWindow::enableSessionCommands(bool enable) {
    for (QAction* action : sessionCommands_) action->setEnabled(enable);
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
    config_ = BuiltInConfig(separators().decimal == ',' ? ',' : '.');
    const QFont font = this->font();
    config_.PrinterFont = {font.family().toStdString(), float(font.pointSizeF()), font.bold(),
                           font.italic(), 0};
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
    recordBuffer_ = DefaultSegment(separators().decimal == ',' ? ',' : '.');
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

bool SegEditWindow::openSession(const QString& path) {
    try {
        session_.open(std::filesystem::path(path.toStdU16String()));
    } catch (const FileError& e) {
        const QString what = FromCore(e.what());
        if (what == kCorruptFileText)
            boxes_.ask({tr("File read ERROR!"), {what, tr("Use 'NEW FILE' as a starting file.")},
                        MessageButtons::Ok, MessageIcon::Exclamation});
        else
            boxes_.ask({kProgramTitle, {what, tr("Use 'New File' to create a new session")},
                        MessageButtons::Ok, MessageIcon::Information});
        showNoSession();
        return false;
    }
    lblTest_->setText(QFileInfo(path).fileName());
    SessionRecords records{session_.totalRecords(),
                           [this](int n) { return session_.records().read(n); }};
    table_->showSession(std::move(records), QFileInfo(path).fileName(),
                        separators().decimal == ',' ? ',' : '.');
    table_->show();
    enableSessionCommands(true);
    return true;
}

void SegEditWindow::closeEvent(QCloseEvent* event) {
    queryUnload();
    event->accept();
}

void SegEditWindow::queryUnload() {
    if (unloaded_ || !lock_) return;
    unloaded_ = true;
    if (session_.isOpen() && session_.dataChanged()) {
        MessageAnswer answer = boxes_.ask({tr("Close File"), {tr("Save changes to current file?")},
                                           MessageButtons::YesNo, MessageIcon::Question});
        if (answer == MessageAnswer::No && !session_.isUnnamed()) {
            try {
                session_.closeAndRestoreBackup();
            } catch (const FileError& e) {
                showError(tr("File write ERROR!"), FromCore(e.what()));
            }
        }
    }
    session_.close();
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

void SegEditWindow::onTimer1() {
    FlashState& flash = log_.flash();
    if (!AdvanceColourFlash(flash, clock_.secondsSinceMidnight())) return;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, flash.colour == kButtonFaceColour
                                           ? QApplication::palette().color(QPalette::Window)
                                           : ToQColor(flash.colour));
    setPalette(palette);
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

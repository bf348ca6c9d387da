// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <string_view>

#include "common/core/file_error.h"
#include "common/core/instance_lock.h"
#include "common/qt/core_text.h"
#include "common/qt/locale_numbers.h"
#include "common/ui/program_title.h"
#include "common/ui/twips.h"
#include "devicelink/qt/device_link.h"
#include "editor/ui/segment_buffer.h"
#include "editor/ui/session_table.h"
#include "link_controller.h"
#include "main_window.h"
#include "run_controller.h"
#include "session/core/home_files.h"
#include "session/core/record_file.h"
#include "session/ui/session_commands.h"
#include "session/ui/session_recovery.h"

// Start-up and leaving: single instance, template, settings, working files.
namespace lumetra {
namespace {

constexpr int kWindowWidthTwips = 8925;

}  // namespace

bool MainWindow::load() {
    lock_ = std::make_unique<InstanceLock>(home_.fsPath("Lumetra.lock"));
    if (lock_->outcome() != InstanceLock::Outcome::Taken) {
        // Only a lock held by a live copy means another copy; a folder that cannot take the
        // lock file (read-only, full) is named with what is wrong.
        if (lock_->outcome() == InstanceLock::Outcome::HeldByAnotherCopy)
            boxes_.ask({kProgramTitle, {QStringLiteral(" %1 is already running.").arg(kProgramTitle)},
                        MessageButtons::Ok, MessageIcon::None});
        else
            showError(kProgramTitle,
                      tr("The home folder %1 cannot be used: the file %2 cannot be written there (%3).")
                          .arg(QDir::toNativeSeparators(home_.path()), "Lumetra.lock",
                               lock_->outcome() == InstanceLock::Outcome::FolderReadOnly
                                   ? tr("the folder is read-only")
                                   : tr("the disk may be full")));
        lock_.reset();
        return false;
    }
    separators_ = TestDecimalSeparator();
    buildTemplate();
    showNoSession();
    readSettings();
    link().setForwarding(settings().link.forwardSensorData != 0);
    tick_->start(10);
    return true;
}

// What a run that did not end properly left is offered once the window is shown, so the
// question stands over it and a session the user keeps opens at the rows of the settings;
// and before this run opens a session and writes a backup of its own.
void MainWindow::offerRecovery() { recovery_->offerLeftSessions(); }

void MainWindow::buildTemplate() {
    const QString path = home_.file(kTemplateFileName);
    QFile::remove(path);
    try {
        RecordFile templateFile(home_.fsPath(kTemplateFileName), RecordFile::Mode::CreateEmpty);
        templateFile.write(1, DefaultSegment(decimalSep()));
    } catch (const FileError& e) {
        showError(tr("File write ERROR!"), QDir::toNativeSeparators(path) + "\r\n" + ErrorText(e));
    }
}

void MainWindow::readSettings() {
    const QSize screen = this->screen()->size();
    const ScreenTwips twips{double(screen.width()) * kTwipsPerPixel,
                            double(screen.height()) * kTwipsPerPixel};
    AppConfig builtIn = BuiltInConfig(decimalSep());
    const QFont font = this->font();
    builtIn.printerFont = {font.family().toStdString(), float(font.pointSizeF()), font.bold(), font.italic(), 0};
    settingsFile_.read(builtIn, twips);
    // Only positions beyond the screen's far edge are reset; keep the rest within reach
    // of an int before converting.
    const WindowSettings& place = config().window;
    move(int(qBound(-twips.width, double(place.left), twips.width)) / kTwipsPerPixel,
         int(qBound(-twips.height, double(place.top), twips.height)) / kTwipsPerPixel);
    fitWidth();
}

void MainWindow::writeSettings() {
    settings().window.top = float(y() * kTwipsPerPixel);
    settings().window.left = float(x() * kTwipsPerPixel);
    settingsFile_.write();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Ignored until the session is settled, so a failure on the way keeps the window.
    event->ignore();
    if (queryUnload()) event->accept();
}

bool MainWindow::queryUnload() {
    if (unloaded_ || !lock_) return true;
    // Cancelling the name of the unnamed session, or declined edits that could not be undone,
    // keep the program and the session open, so nothing is lost.
    if (!commands_->closeForExit()) return false;
    unload(false);
    return true;
}

// Nobody may be there to answer "Save changes?", and it may not wait: changes that would
// have been asked about stay in the session file, which holds them already, and its backup
// and the marker stay too, so the next start offers both versions. Everything else is as
// closing the window.
void MainWindow::endBySignal() {
    if (unloaded_ || !lock_) return;
    bool keepRecovery = false;
    try {
        storeBuffer();
        keepRecovery = session_.isOpen() && session_.dataChanged();
    } catch (const std::exception&) {
        keepRecovery = session_.isOpen();  // the edit that failed is not in the file; the rest is
    }
    if (keepRecovery)
        session_.close();
    else
        commands_->closeForExit();
    unload(keepRecovery);
}

void MainWindow::unload(bool keepRecovery) {
    unloaded_ = true;
    if (log_.isOn()) log_.switchOff();
    deleteWorkingFiles(keepRecovery);
    writeSettings();
    links_->cancelPortChoice();
    runs_->cancelRun();
    // Leaving does not wait for the link to drain; an upload still running stops.
    link().closePortNow();
    tick_->stop();
    lock_.reset();
}

void MainWindow::deleteWorkingFiles(bool keepRecovery) {
    for (const char* name : kWorkingFileNames) {
        const bool recovery = std::string_view(name) == kBackupFileName ||
                              std::string_view(name) == kUnnamedSessionName;
        if (!(keepRecovery && recovery)) QFile::remove(home_.file(name));
    }
}

// The window keeps its classic width unless its contents (the buffer, the table, the row of
// tool labels) need more at this font; then it is as wide as they need.
void MainWindow::fitWidth() {
    // Hidden panels count too, so opening a session does not change the width.
    const int contents = std::max({buffer_->width(), static_cast<QWidget*>(table_)->minimumSizeHint().width(),
                                   statusBar()->layout()->minimumSize().width()});
    setFixedWidth(std::max(kWindowWidthTwips / kTwipsPerPixel, contents + 2));
}

// With a session open, the window is as tall as the buffer, the panels shown and the table
// rows of the settings need (the rows the user last sized the window for), as far as the
// screen allows. `change` (a session shown, a panel opened or closed) runs first; the
// window's sizes on the way there are not the user's.
void MainWindow::keepTableRows(const std::function<void()>& change) {
    const QScopedValueRollback<bool> fitting(fittingHeight_, true);
    change();
    if (table_->isHidden()) return;
    table_->setPreferredRows(settings().window.visibleRows);
    const int lack = centralWidget()->layout()->sizeHint().height() - centralWidget()->height();
    const int frame = frameGeometry().height() - height();
    const int room = screen()->availableGeometry().height() - frame;
    resize(width(), std::min(height() + lack, room));
}

// The rows a user sizes the window for are kept for the panels that open, and for the next start.
void MainWindow::resizeEvent(QResizeEvent* event) {
    FormWindow::resizeEvent(event);
    if (!fittingHeight_ && !table_->isHidden())
        settings().window.visibleRows = static_cast<std::int16_t>(table_->visibleRows());
}

}  // namespace lumetra

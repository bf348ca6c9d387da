#include "check/core/check_fix.h"
#include "check/qt/check_thresholds_setting.h"
#include "check/ui/check_window.h"
#include "command_availability.h"
#include "common/core/file_error.h"
#include "common/qt/core_text.h"
#include "editor/ui/session_table.h"
#include "main_window.h"

// Utilities > Check Session: the findings window over the open session. A click on a finding
// selects its segments as a click on the rows does; a fix goes through the session like any
// edit and so becomes one step of the history, which the undo keys take back in the window
// too; every change of the records checks anew.
namespace lumetra {

void MainWindow::showCheckSession(const QList<QAction*>& stepCommands) {
    if (!checkWindow_) {
        std::string refused;
        checkWindow_ = new CheckWindow(LoadCheckThresholds(home_, &refused), decimalSep(), this);
        if (!refused.empty())
            checkWindow_->setThresholdsNotice(
                tr("%1 holds thresholds that cannot be used (%2); defaults stand in for them.")
                    .arg(QString::fromLatin1(kCheckThresholdsFileName),
                         QString::fromStdString(refused)));
        connect(checkWindow_, &CheckWindow::segmentsChosen, this, [this](int first, int last) {
            if (session_.isOpen()) table_->selectSegments({first, last}, first);
        });
        connect(checkWindow_, &CheckWindow::fixChosen, this, &MainWindow::applyCheckFix);
        connect(
            checkWindow_, &CheckWindow::thresholdsChanged, this,
            [this](const CheckThresholds& thresholds) { StoreCheckThresholds(home_, thresholds); });
        checkWindow_->addActions(stepCommands);
        session_.watchRecords([this] { recheckSession(); });
    }
    storeBuffer();
    checkWindow_->show();
    checkWindow_->raise();
    recheckSession();
}

void MainWindow::recheckSession() {
    if (checkWindow_ && checkWindow_->isVisible())
        checkWindow_->check(session_.isOpen() ? &session_.records() : nullptr);
}

void MainWindow::applyCheckFix(const Finding& chosen) {
    if (!session_.isOpen()) return;
    // A copy: the edit checks the session anew, which replaces the window's findings.
    const Finding finding = chosen;
    const HistoryStep step(session_);
    storeBuffer();
    const AppliedFix fix = ApplyFix(session_.records(), finding);
    const std::string action = "Fix: " + finding.fixCaption;
    try {
        if (fix.structural)
            session_.replaceRecords(fix.session, action);
        else
            session_.writeRecords(fix.edits, true, action);
    } catch (const FileError& e) {
        showError(tr("File write ERROR!"), ErrorText(e));
        return;
    }
    commandAvailability_->refreshGrowingCommands();
    showRestored(finding.first, finding.last);
}

}  // namespace lumetra

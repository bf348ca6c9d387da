// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_check_controller.h"

#include <QAction>
#include <utility>

#include "check/core/check_fix.h"
#include "check/qt/check_thresholds_setting.h"
#include "check_window.h"
#include "common/core/file_error.h"
#include "common/qt/core_text.h"
#include "common/qt/home_folder.h"
#include "common/ui/message_boxes.h"
#include "editor/ui/session_table.h"
#include "session/core/session_document.h"

namespace lumetra {

// The window is the controller's QObject parent, so the controller goes with it. No findings
// window exists until showWindow.
SessionCheckController::SessionCheckController(const HomeFolder& home, SessionDocument& session,
                                               SessionTable& table, MessageBoxes& boxes,
                                               std::function<void()> storeBuffer,
                                               std::function<char()> decimalSep, QWidget* window)
    : QObject(window),
      home_(home),
      session_(session),
      table_(table),
      boxes_(boxes),
      storeBuffer_(std::move(storeBuffer)),
      decimalSep_(std::move(decimalSep)),
      owner_(window) {}

// Only the first call builds the window, loads the thresholds and makes the connections; each
// later call just stores the buffer, shows the window and re-checks.
void SessionCheckController::showWindow(const QList<QAction*>& stepCommands) {
    if (!window_) {
        std::string refused;
        window_ = new CheckWindow(LoadCheckThresholds(home_, &refused), decimalSep_(), owner_);
        if (!refused.empty())
            window_->setThresholdsNotice(
                tr("%1 holds thresholds that cannot be used (%2); defaults stand in for them.")
                    .arg(QString::fromLatin1(kCheckThresholdsFileName),
                         QString::fromStdString(refused)));
        connect(window_, &CheckWindow::segmentsChosen, this, [this](int first, int last) {
            // The guard means a click never selects rows while no session is open.
            if (session_.isOpen()) table_.selectSegments({first, last}, first);
        });
        connect(window_, &CheckWindow::fixChosen, this, &SessionCheckController::applyFix);
        connect(
            window_, &CheckWindow::thresholdsChanged, this,
            [this](const CheckThresholds& thresholds) { StoreCheckThresholds(home_, thresholds); });
        window_->addActions(stepCommands);
        // Registered once, inside the first-use branch, so every change to the records asks for a
        // re-check.
        session_.watchRecords([this] { recheck(); });
    }
    // Stores the segment being edited into the records before they are checked, so the findings
    // include it.
    storeBuffer_();
    window_->show();
    window_->raise();
    recheck();
}

// A hidden window is not re-checked; showWindow re-checks whenever it shows the window, which
// brings it up to date.
void SessionCheckController::recheck() {
    if (window_ && window_->isVisible())
        window_->check(session_.isOpen() ? &session_.records() : nullptr);
}

void SessionCheckController::applyFix(const Finding& chosen) {
    if (!session_.isOpen()) return;
    // A copy: the edit checks the session anew, which replaces the window's findings.
    const Finding finding = chosen;
    // The step is made before the buffer is stored and the fix written, and it lives until the
    // method returns, including the return after an error.
    const HistoryStep step(session_);
    storeBuffer_();
    // A structural fix replaces the whole record list, while any other fix writes its edits into
    // the existing records.
    const AppliedFix fix = ApplyFix(session_.records(), finding);
    const std::string action = "Fix: " + finding.fixCaption;
    try {
        if (fix.structural)
            session_.replaceRecords(fix.session, action);
        else
            session_.writeRecords(fix.edits, true, action);
    } catch (const FileError& e) {
        // On a write error the user sees the message and fixApplied is not emitted.
        boxes_.ask({tr("File write ERROR!"), ErrorText(e).split("\r\n"), MessageButtons::Ok,
                    MessageIcon::Exclamation});
        return;
    }
    // Emitted only after a successful write, with the range of the finding that was fixed.
    emit fixApplied(finding.first, finding.last);
}

}  // namespace lumetra

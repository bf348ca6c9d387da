// SPDX-License-Identifier: GPL-3.0-or-later
// The run controls of the main window: the run buttons cmdRT(0..2), cmdCancel, and the
// status frame fraProgBar1 that shows the running segment and its progress. The run reports
// on every tick; the bar moves a few times a second, which is all the eye follows, and
// redrawing it is most of what a run costs.
#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <array>

#include "run/core/run_plan.h"
#include "run/core/run_state.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace lumetra {

class RunPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kProgressRefreshMs = 250;

    explicit RunPanel(QWidget* parent = nullptr);

    // The buttons exist only while the real-time view is on; "Run Session" and
    // "Run Segments" also need the session table on show.
    void showButtons(bool realtimeView, bool sessionShown);
    // The progress moves kProgressRefreshMs after it last moved at the earliest, except
    // that a segment starting shows its first value at once.
    void showStatus(const RunStatus& status);
    // fraProgBar1 is on show.
    bool statusShown() const;
    // fraProgBar1, its bar and its item label lblFile2Conv1, which converting old sessions
    // borrows to show its progress.
    QWidget* progressFrame() const;
    QProgressBar* progressBar() const { return progressBar_; }
    QLabel* progressItem() const { return progressItem_; }

signals:
    void runRequested(RunCommand command);
    void cancelRequested();

private:
    void settleSize();

    std::array<QPushButton*, 3> runButtons_{};
    QPushButton* cancelButton_;
    QFrame* progressFrame_;
    QProgressBar* progressBar_;
    QLabel* progressItem_;
    QLabel* segmentLabel_;
    QElapsedTimer progressMoved_;
};

}  // namespace lumetra

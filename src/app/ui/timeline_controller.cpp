// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline_controller.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include "common/core/file_name_check.h"
#include "common/qt/core_text.h"
#include "common/qt/fs_path.h"
#include "common/ui/file_manager.h"
#include "common/ui/message_boxes.h"
#include "run/core/run_state.h"
#include "editor/ui/session_table.h"
#include "print/ui/session_printer.h"
#include "session/core/session_document.h"
#include "timeline/qt/timeline_picture.h"
#include "timeline/ui/timeline_export_frame.h"
#include "timeline/ui/timeline_panel.h"

namespace lumetra {
namespace {

// Printed pages are drawn at screen proportions: the pens and gaps of the panel would be
// hairlines on a 1200-dpi printer.
constexpr double kScreenDpi = 96;

}  // namespace

// The controller is parented to the host window, and its timeline choices are read from `home`
// once, here. Later changes are written back to `home` as they happen.
TimelineController::TimelineController(const HomeFolder& home, SessionDocument& session,
                                       SessionTable& table, MessageBoxes& boxes,
                                       QString& lastFolder, TimelineHost host)
    : QObject(host.window),
      home_(home),
      session_(session),
      table_(table),
      boxes_(boxes),
      lastFolder_(lastFolder),
      host_(std::move(host)),
      setting_(TimelineSetting::load(home)) {
    // Every change to the session's records redraws the panel at its current zoom (fit false).
    // While the timeline is hidden or no session is open, refresh returns at once, so edits cost
    // nothing then.
    session_.watchRecords([this] { refresh(false); });
}

void TimelineController::setViewCommands(QAction* view, QAction* fit) {
    viewAction_ = view;
    view->setCheckable(true);
    // The check mark is set before the toggled connection exists, so this neither stores the
    // setting again nor shows the panel. Showing it at start is left to a call of showIfWanted.
    view->setChecked(setting_.shown);
    view->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(view, &QAction::toggled, this, [this](bool shown) {
        setting_.shown = shown;
        setting_.store(home_);
        showIfWanted();
    });
    // Fit goes through panel(), so it builds the panel, hidden, if none exists yet.
    connect(fit, &QAction::triggered, this, [this] { panel()->fitWhole(); });
}

// The panel is created on first use and wired to the table both ways. The table's current marks
// are copied in now; later ones arrive through marksShown.
TimelinePanel* TimelineController::panel() {
    if (panel_) return panel_;
    panel_ = new TimelinePanel(host_.column);
    host_.placePanel(panel_);
    panel_->setHiddenCurves(setting_.hidden);
    const Selection& selection = table_.selection();
    panel_->showMarks(table_.currentRecord(), selection.start, selection.finish);
    connect(&table_, &SessionTable::marksShown, panel_,
            [this](int current, const Selection& selection) {
                panel_->showMarks(current, selection.start, selection.finish);
            });
    // A click on one segment selects just that record and makes it current. A dragged range
    // first..last is selected with `first` as the current record.
    connect(panel_, &TimelinePanel::segmentClicked, this, [this](int record) {
        table_.selectSegments({record, record}, record);
    });
    connect(panel_, &TimelinePanel::rangeSelected, this, [this](int first, int last) {
        table_.selectSegments({first, last}, first);
    });
    // Hidden curves are stored at once, so the next start shows the same curves.
    connect(panel_, &TimelinePanel::curvesToggled, this,
            [this](const std::array<bool, kTimelineCurveCount>& hidden) {
                setting_.hidden = hidden;
                setting_.store(home_);
            });
    return panel_;
}

void TimelineController::showIfWanted() {
    // The panel is wanted only while both the user's choice and an open session allow it.
    const bool shown = setting_.shown && session_.isOpen();
    // A panel that does not exist yet counts as hidden, so hiding never builds one. When wanted
    // and actual visibility already agree, nothing changes.
    if (shown == (panel_ && panel_->isVisible())) return;
    // The panel is rebuilt and fitted to the whole session before it becomes visible, so it never
    // appears with stale records.
    if (shown) refresh(true);
    host_.keepTableRows([this, shown] { panel()->setVisible(shown); });
}

void TimelineController::refresh(bool fit) {
    // A hidden timeline is built when it is shown.
    if (!setting_.shown || !session_.isOpen()) return;
    // The separator is read once, so the panel's labels and the built timeline use the same one.
    const char sep = host_.decimalSep();
    TimelinePanel* timeline = panel();
    timeline->setDecimalSeparator(sep);
    timeline->setTimeline(BuildTimeline(session_.records(), sep), fit);
}

void TimelineController::showRun(const RunStatus& status) {
    // A timeline never shown has no records to show a run on.
    if (!panel_) return;
    const auto& records = panel_->timeline().records;
    // status.segment is 1-based. A run that is not visible, or a segment outside the panel's
    // records, clears the mark.
    if (!status.visible || status.segment < 1 ||
        status.segment > static_cast<int>(records.size())) {
        panel_->showPlaying(std::nullopt);
        return;
    }
    const TimelineRecord& playing = records[static_cast<std::size_t>(status.segment - 1)];
    // The mark's position is in tenths of a second from the session start. For example, a segment
    // starting at 1200 tenths, 4.5 s into it, gives 1200 + 45 = 1245.
    panel_->showPlaying(static_cast<double>(playing.startTenths) + status.secondsIntoSegment * 10);
}

void TimelineController::exportTimeline() {
    if (!session_.isOpen()) return;
    // The segment being edited is handed in first, so the exported picture includes it.
    host_.storeBuffer();
    // The timeline is built from the records rather than taken from the panel, so it is current
    // even while the panel is hidden.
    const Timeline timeline = BuildTimeline(session_.records(), host_.decimalSep());
    // The picture shows the panel's marks and curves, shown or not.
    TimelinePanel* shown = panel();
    // The export frame is offered the panel's on-screen size only while the panel is visible;
    // otherwise it gets nullopt.
    TimelineExportFrame options(shown->isVisible() ? std::optional(shown->size()) : std::nullopt);
    FileManager files(boxes_, home_.path(), lastFolder_, host_.window);
    connect(&options, &TimelineExportFrame::patternChanged, &files, &FileManager::setPattern);
    // The suggested name is the session file's name without its last suffix, for example
    // "week.one.lsn" gives "week.one".
    const QString name = QFileInfo(FromFsPath(session_.path().filename())).completeBaseName();
    FileManagerMode mode{tr("Export Timeline"), tr("Export"), options.pattern(),
                         options.extension(), name};
    mode.frame = &options;
    // The callback returns false after a rejected name or a refused replacement, and true once a
    // write has been tried, whether or not it worked.
    files.run(mode, [&](const FileChoice& choice) {
        const FileNameCheck check = CheckFileName(
            ToFsPath(choice.path()), options.extension().toStdString(), FileMode::SaveAs);
        // A rejected name with an empty message is refused silently.
        if (!check.file) {
            if (!check.message.empty())
                boxes_.ask({files.windowTitle(), FromNative(check.message), MessageButtons::Ok,
                            MessageIcon::Exclamation});
            return false;
        }
        if (!MayReplaceFile(boxes_, check.file->fullPath, files.windowTitle())) return false;
        const QString target = FromFsPath(check.file->fullPath);
        // What the panel shows keeps its selection and run as the screen shows them; the whole
        // session is a picture of the session, the same whichever rows are selected.
        const bool whole = options.wholeSession();
        const QString error = SaveTimelinePicture(
            target, timeline, whole ? WholeSession(timeline.totalTenths) : shown->window(),
            whole ? shown->marks().sessionOnly() : shown->marks(), options.pictureSize(),
            shown->font());
        if (!error.isEmpty()) {
            const QString text =
                tr("The timeline could not be written to %1: %2").arg(target, error);
            // An error text holding "\r\n" is shown as separate lines in the box.
            boxes_.ask({tr("Export Timeline"), text.split("\r\n"), MessageButtons::Ok,
                        MessageIcon::Exclamation});
            return true;
        }
        // The status line shows the path with the platform's own separators.
        host_.showStatus(tr("Timeline exported to %1").arg(QDir::toNativeSeparators(target)));
        return true;
    });
}

PrintAppendix TimelineController::printAppendix() {
    PrintAppendix appendix;
    appendix.caption = tr("Print the timeline after the table");
    appendix.printed = setting_.printed;
    // Unticking or ticking the box in the print dialog stores the choice at once.
    appendix.chosen = [this](bool printed) {
        setting_.printed = printed;
        setting_.store(home_);
    };
    appendix.paint = [this](QPainter& painter, const QRectF& page) {
        // The timeline is built fresh from the records each time the page is painted.
        const Timeline timeline = BuildTimeline(session_.records(), host_.decimalSep());
        // Drawing is done in 96-dpi screen units and scaled up. On a 600-dpi printer the scale is
        // 600 / 96 = 6.25.
        const double scale = painter.device()->logicalDpiX() / kScreenDpi;
        QFont font = painter.font();
        // The font's point size is turned into screen pixels: 9 pt gives 9 * 96 / 72 = 12 px,
        // which the scale makes 75 printer dots. The size is rounded and kept at least 1.
        font.setPixelSize(std::max(1, static_cast<int>(font.pointSizeF() * kScreenDpi / 72 + 0.5)));
        painter.scale(scale, scale);
        painter.setFont(font);
        // The page width is converted back into screen units, the units the painter now draws in.
        const double width = page.width() / scale;
        // The title band is one and a half line heights tall.
        const double title = QFontMetricsF(font).height() * 1.5;
        painter.drawText(QRectF(0, 0, width, title), Qt::AlignLeft | Qt::AlignVCenter,
                         tr("Timeline of %1").arg(FromFsPath(session_.path().filename())));
        TimelineMarks marks;
        marks.hidden = setting_.hidden;
        // The plot is 0.6 of the width tall, cut to what is left of the page below the title. With
        // a width of 700 it is 420 when the page allows it. Only the hidden curves carry over; no
        // selection or run is marked.
        PaintTimeline(painter,
                      QRectF(0, title, width, std::min(width * 0.6, page.height() / scale - title)),
                      timeline, WholeSession(timeline.totalTenths), marks);
    };
    return appendix;
}

}  // namespace lumetra

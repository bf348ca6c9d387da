/*
 * Keeps a timeline panel under the session table. A View menu toggle, stored in the home folder,
 * shows or hides it, and the record watcher redraws it whenever the session's records change.
 * Table and panel share one selection: the table's marks drive the panel, and clicks or drags on
 * the panel select rows in the table. The same timeline is also exported as a picture and painted
 * as a page after the printed table. The panel is only created when it is first shown or first
 * needed.
 */
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>

#include "common/core/file_name_check.h"
#include "common/qt/core_text.h"
#include "common/qt/fs_path.h"
#include "common/ui/file_manager.h"
#include "run/core/run_state.h"
#include "run/ui/run_panel.h"
#include "editor/ui/session_table.h"
#include "main_window.h"
#include "print/ui/session_printer.h"
#include "revision_notes_frame.h"
#include "session/ui/session_commands.h"
#include "timeline/qt/timeline_picture.h"
#include "timeline/ui/timeline_export_frame.h"
#include "timeline/ui/timeline_panel.h"

// The timeline under the table: shown from the View menu, drawn anew whenever the session's
// records change, one selection with the table, the run's progress, its pictures and its
// printed page.
namespace lumetra {
namespace {

// Printed pages are drawn at screen proportions: the pens and gaps of the panel would be
// hairlines on a 1200-dpi printer.
constexpr double kScreenDpi = 96;

}  // namespace

void MainWindow::buildTimelineView(QMenu* view) {
    // The stored setting decides whether the menu item starts checked; toggling it stores the
    // choice again at once.
    timelineSetting_ = TimelineSetting::load(home_);
    viewTimelineAction_ = addCommand(view, "mnuViewTimeline", tr("&Timeline"));
    viewTimelineAction_->setCheckable(true);
    viewTimelineAction_->setChecked(timelineSetting_.shown);
    viewTimelineAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(viewTimelineAction_, &QAction::toggled, this, [this](bool shown) {
        timelineSetting_.shown = shown;
        timelineSetting_.store(home_);
        showTimelineIfWanted();
    });
    QAction* fit = addCommand(view, "mnuFitTimeline", tr("&Fit the Whole Session"));
    connect(fit, &QAction::triggered, this, [this] { timelinePanel()->fitWhole(); });
    // Fit joins the session commands, so it follows whatever those commands do when no session is
    // open.
    sessionCommands_ << fit;

    // Passes false so that a redraw keeps the panel's current zoom; only showing the panel fits
    // the whole session.
    session_.watchRecords([this] { refreshTimeline(false); });
}

TimelinePanel* MainWindow::timelinePanel() {
    if (timeline_) return timeline_;
    // The panel is inserted into the layout next to the table and starts with the stored hidden
    // curves and the table's current marks, so its first paint matches the table.
    timeline_ = new TimelinePanel(centralWidget());
    insertPanel(timeline_, table_, {table_});
    timeline_->setHiddenCurves(timelineSetting_.hidden);
    const Selection& selection = table_->selection();
    timeline_->showMarks(table_->currentRecord(), selection.start, selection.finish);
    connect(table_, &SessionTable::marksShown, timeline_, [this](int current, const Selection& selection) {
        timeline_->showMarks(current, selection.start, selection.finish);
    });
    // A click selects that one segment and makes it current; a dragged range selects first to last
    // with the first as current.
    connect(timeline_, &TimelinePanel::segmentClicked, this, [this](int record) {
        table_->selectSegments({record, record}, record);
    });
    connect(timeline_, &TimelinePanel::rangeSelected, this, [this](int first, int last) {
        table_->selectSegments({first, last}, first);
    });
    connect(timeline_, &TimelinePanel::curvesToggled, this, [this](const std::array<bool, kTimelineCurveCount>& hidden) {
        timelineSetting_.hidden = hidden;
        timelineSetting_.store(home_);
    });
    return timeline_;
}

void MainWindow::showTimelineIfWanted() {
    const bool shown = timelineSetting_.shown && session_.isOpen();
    // Does nothing when visibility already matches: a panel never built counts as hidden.
    if (shown == (timeline_ && timeline_->isVisible())) return;
    // Refreshes before showing, with fit true, so the panel appears with up-to-date records across
    // the whole session.
    if (shown) refreshTimeline(true);
    keepTableRows([this, shown] { timelinePanel()->setVisible(shown); });
}

void MainWindow::refreshTimeline(bool fit) {
    // A hidden timeline is built when it is shown.
    if (!timelineSetting_.shown || !session_.isOpen()) return;
    TimelinePanel* panel = timelinePanel();
    panel->setDecimalSeparator(decimalSep());
    panel->setTimeline(BuildTimeline(session_.records(), decimalSep()), fit);
}

void MainWindow::showRunOnTimeline(const RunStatus& status) {
    // A timeline never shown has no records to show a run on.
    if (!timeline_) return;
    const auto& records = timeline_->timeline().records;
    // status.segment counts from 1. Anything outside 1..records.size(), or an invisible status,
    // clears the play mark.
    if (!status.visible || status.segment < 1 || status.segment > static_cast<int>(records.size())) {
        timeline_->showPlaying(std::nullopt);
        return;
    }
    const TimelineRecord& playing = records[static_cast<std::size_t>(status.segment - 1)];
    // Start times are in tenths of a second: a segment starting at 120 tenths that is 2.5 s in is
    // marked at 120 + 25 = 145.
    timeline_->showPlaying(static_cast<double>(playing.startTenths) + status.secondsIntoSegment * 10);
}

void MainWindow::exportTimeline() {
    if (!session_.isOpen()) return;
    // Stores the segment being edited first, so the exported picture includes unsaved edits.
    storeBuffer();
    const Timeline timeline = BuildTimeline(session_.records(), decimalSep());
    // The picture shows the panel's marks and curves, shown or not.
    TimelinePanel* panel = timelinePanel();
    // The export frame is offered the panel's size only while the panel is visible.
    TimelineExportFrame options(panel->isVisible() ? std::optional(panel->size()) : std::nullopt);
    FileManager window(boxes_, home_.path(), commands_->lastFolder, this);
    connect(&options, &TimelineExportFrame::patternChanged, &window, &FileManager::setPattern);
    const QString name = QFileInfo(FromFsPath(session_.path().filename())).completeBaseName();
    FileManagerMode mode{tr("Export Timeline"), tr("Export"), options.pattern(), options.extension(), name};
    mode.frame = &options;
    // Returns false when the name is refused or replacing is declined, and true once writing has
    // been tried, whether it succeeded or not.
    window.run(mode, [&](const FileChoice& choice) {
        const FileNameCheck check =
            CheckFileName(ToFsPath(choice.path()), options.extension().toStdString(), FileMode::SaveAs);
        if (!check.file) {
            // A refused name with an empty message shows no box.
            if (!check.message.empty())
                boxes_.ask({window.windowTitle(), FromNative(check.message), MessageButtons::Ok, MessageIcon::Exclamation});
            return false;
        }
        if (!MayReplaceFile(boxes_, check.file->fullPath, window.windowTitle())) return false;
        const QString target = FromFsPath(check.file->fullPath);
        // What the panel shows keeps its selection and run as the screen shows them; the whole
        // session is a picture of the session, the same whichever rows are selected.
        const bool whole = options.wholeSession();
        const QString error = SaveTimelinePicture(
            target, timeline, whole ? WholeSession(timeline.totalTenths) : panel->window(),
            whole ? panel->marks().sessionOnly() : panel->marks(), options.pictureSize(),
            panel->font());
        if (!error.isEmpty()) {
            showError(tr("Export Timeline"), tr("The timeline could not be written to %1: %2").arg(target, error));
            return true;
        }
        showStatus(tr("Timeline exported to %1").arg(QDir::toNativeSeparators(target)));
        return true;
    });
}

// The timeline's page after the printed table: the whole session across the page's width.
void MainWindow::buildTimelineAppendix() {
    PrintAppendix appendix;
    appendix.caption = tr("Print the timeline after the table");
    appendix.printed = timelineSetting_.printed;
    appendix.chosen = [this](bool printed) {
        timelineSetting_.printed = printed;
        timelineSetting_.store(home_);
    };
    appendix.paint = [this](QPainter& painter, const QRectF& page) {
        const Timeline timeline = BuildTimeline(session_.records(), decimalSep());
        // Screen units are scaled up to the device: a 1200-dpi printer gives a scale of 1200 / 96
        // = 12.5.
        const double scale = painter.device()->logicalDpiX() / kScreenDpi;
        QFont font = painter.font();
        // The font's point size becomes screen pixels, rounded: 10 pt × 96 / 72 = 13.33, which
        // becomes 13. It is never less than 1.
        font.setPixelSize(std::max(1, static_cast<int>(font.pointSizeF() * kScreenDpi / 72 + 0.5)));
        painter.scale(scale, scale);
        painter.setFont(font);
        // The width is in screen units, so after scaling the drawing fills the page width.
        const double width = page.width() / scale;
        // The title band is one and a half lines of the font tall.
        const double title = QFontMetricsF(font).height() * 1.5;
        painter.drawText(QRectF(0, 0, width, title), Qt::AlignLeft | Qt::AlignVCenter,
                         tr("Timeline of %1").arg(FromFsPath(session_.path().filename())));
        TimelineMarks marks;
        // Default marks carry no selection and no run; only the stored hidden curves are applied.
        marks.hidden = timelineSetting_.hidden;
        // The drawing's height is 0.6 of its width, cut down to whatever is left of the page below
        // the title.
        PaintTimeline(painter, QRectF(0, title, width, std::min(width * 0.6, page.height() / scale - title)), timeline,
                      WholeSession(timeline.totalTenths), marks);
    };
    sessionPrinter_->setAppendix(std::move(appendix));
}

}  // namespace lumetra

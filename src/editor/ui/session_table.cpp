// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_table.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>

#include "boundary_dialog.h"
#include "buffer_link.h"
#include "colour_of_code.h"
#include "common/qt/core_text.h"
#include "common/qt/indexed_name.h"
#include "common/ui/message_boxes.h"
#include "common/ui/tab_order.h"
#include "common/ui/twips.h"
#include "editor/core/colour_codes.h"
#include "editor/core/selection.h"
#include "editor/core/table_records.h"
#include "editor/core/table_view.h"
#include "key_codes.h"

namespace lumetra {
namespace {

// Pixels: the three heading lines of kHeadingLine (16) each fill it, 3 × 16 = 48.
constexpr int kHeadingHeight = 48;
// Pixels: the time panel's captions sit at y 0 and its values at y 18, each 18 high, so 36 of the
// 40 are used.
constexpr int kTimePanelHeight = 40;
constexpr int kCellHeightTwips = 255;
// The grid ends after the pitch columns; the four narrow cells beyond are never written.
constexpr int kGridWidthTwips = 8205;
// Pixels; the slider stands 2 pixels right of the grid, so it begins at Px(kGridWidthTwips) + 2.
constexpr int kSliderWidth = 18;
// Pixels; the number box ends at the slider's left edge, so its left is the slider's left minus
// 40.
constexpr int kEntryWidth = 40;

// Greyed text stays greyed: the disabled group keeps the style's own text colour.
void PaintCell(QLabel* cell, const QString& text, std::uint32_t back, std::uint32_t fore,
               bool enabled) {
    QPalette palette = cell->palette();
    // Setting a colour without a group sets it in every group, so a disabled cell keeps its
    // background while only its text greys.
    palette.setColor(QPalette::Window, ColourOfCode(back));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, ColourOfCode(fore));
    cell->setPalette(palette);
    cell->setText(text);
    // Disabling switches the label to the disabled group, whose text colour was left untouched
    // above.
    cell->setEnabled(enabled);
}

// Digits, Backspace, Enter and Esc go to the slider's number box; other keys move the slider.
bool IsEntryKey(int code) {
    // Digits from the main row and from the keypad both count as entry keys.
    return (code >= '0' && code <= '9') || (code >= kKeyPadZero && code <= kKeyPadNine) ||
           code == kKeyBackspace || code == kKeyEnter || code == kKeyEscape;
}

// The aggregate's order is Shift first, then Control.
SliderModifiers ModifiersOf(Qt::KeyboardModifiers modifiers) {
    return {bool(modifiers & Qt::ShiftModifier), bool(modifiers & Qt::ControlModifier)};
}

// The cell under x; the gaps between cells belong to the cell on their left.
int ColumnAtX(int xTwips) {
    // Starts at the number column, so an x left of every cell falls there; the loop keeps the
    // rightmost cell whose left is at or before x, whatever order ColumnPlacement lists them in.
    // For two cells with lefts 100 and 200, x = 150 gives the one at 100.
    int column = kNumberColumn;
    int columnLeft = -1;
    for (int c = 0; c < kTableFields; ++c) {
        const int left = ColumnPlacement(c).left;
        if (left <= xTwips && left > columnLeft) {
            column = c;
            columnLeft = left;
        }
    }
    return column;
}

// The same "_" the cells are built with, on the system window colours and enabled.
GridCell EmptyCell() { return {"_", kSysWindow, kSysWindowText, true}; }

// One group caption: its span in twips and which of the three heading lines it sits on.
struct HeadingText {
    int left;   // twips
    int right;  // twips
    int line;   // 0 to 2
    const char* text;
};
constexpr HeadingText kGroupHeadings[] = {
    {0, 420, 1, "Segment"},        {0, 420, 2, "No."},
    {1485, 4065, 0, "Channel 1"},  {4095, 6675, 0, "Channel 2"},
    {6705, 8205, 0, "Audio Pitch"},
    {1485, 2805, 1, "Frequency"},  {2835, 4065, 1, "Brightness"},
    {4095, 5415, 1, "Frequency"},  {5445, 6675, 1, "Brightness"},
};
// Pixel height of one heading line and of each range caption.
constexpr int kHeadingLine = 16;
constexpr int kHeadingSpill = 20;  // pixels a heading may reach past its columns
// Background of the Set All headings; the Time heading does not get it.
const QColor kSetAllHeadingBlue(0xC0, 0xE0, 0xFF);

}  // namespace

SessionTable::SessionTable(MessageBoxes& boxes, QWidget* parent)
    : QFrame(parent),
      boxes_(boxes),
      heading_(new QFrame(this)),
      grid_(new QFrame(this)),
      rowMarker_(new QFrame(grid_)),
      slider_(new QSlider(Qt::Vertical, this)),
      sliderEntry_(new QLineEdit(this)),
      startCaption_(new QLabel(QStringLiteral("1"), this)),
      finishCaption_(new QLabel(QStringLiteral("1"), this)),
      timePanel_(new QFrame(this)),
      sessionName_(new QLabel(timePanel_)) {
    // Object names give each control a findable name; nothing in this file looks them up.
    heading_->setObjectName("fraSeg2Edit");
    grid_->setObjectName("fraGrid2");
    rowMarker_->setObjectName("Line4");
    slider_->setObjectName("VSlider2");
    slider_->setAccessibleName(QStringLiteral("Top segment of the table"));
    slider_->setAccessibleDescription(QStringLiteral("Scrolls the session table through the segments"));
    sliderEntry_->setObjectName("txtVSliderValu2");
    startCaption_->setObjectName("lblStrtSeg");
    finishCaption_->setObjectName("lblFinSeg");
    timePanel_->setObjectName("fraTimeManager");

    // These build only the fixed parts; no grid cells exist until the first paintRows calls
    // buildCells.
    buildHeadings(heading_);
    buildGrid();
    buildTimePanel();

    // Segment 1 at the top, as the table reads down the session.
    slider_->setInvertedAppearance(true);
    // Inverted controls make the keys and wheel follow the inverted appearance, so Down moves to a
    // higher segment.
    slider_->setInvertedControls(true);
    // Range 1 to 1 until showSession gives the real segment count.
    slider_->setRange(1, 1);
    slider_->installEventFilter(this);
    // valueChanged comes from every change, while sliderMoved comes only from a thumb drag; the
    // flag set by the drag makes onSliderChange act as a row click.
    connect(slider_, &QSlider::valueChanged, this, &SessionTable::onSliderChange);
    connect(slider_, &QSlider::sliderMoved, this, [this] { sliderScrolled_ = true; });
    // Typing goes to the slider; the box only shows it, so the slider keeps the focus.
    sliderEntry_->setReadOnly(true);
    // NoFocus keeps the slider focused, so the slider's filter receives the typed keys and fills
    // this box.
    sliderEntry_->setFocusPolicy(Qt::NoFocus);
    sliderEntry_->hide();
    sliderEntry_->installEventFilter(this);
    // A release on either range caption opens the boundary dialog.
    startCaption_->installEventFilter(this);
    finishCaption_->installEventFilter(this);
    // Here arrange only sizes the panels and counts visible rows: showVisibleCells returns at once
    // while builtRows_ is 0.
    arrange();
}

void SessionTable::buildHeadings(QWidget* heading) {
    for (const HeadingText& h : kGroupHeadings) {
        auto* label = new QLabel(h.text, heading);
        label->setAlignment(Qt::AlignCenter);
        // Centred over its columns, free to spill into the empty margin beside them.
        const int left = std::max(0, Px(h.left) - kHeadingSpill);
        label->setGeometry(left, h.line * kHeadingLine, Px(h.right) + kHeadingSpill - left, kHeadingLine);
    }
    // Slot 0 of setAllHeadings_ is never filled; k runs over columns 1 to kTimeColumn, with 1 to 5
    // captioned Start, the rest up to the Time column Finish.
    for (int k = 1; k <= kTimeColumn; ++k) {
        const char* text = k == kTimeColumn ? "Time" : k <= 5 ? "Start" : "Finish";
        auto* label = new QLabel(text, heading);
        label->setObjectName(Indexed("lblSetAll", k));
        label->setAlignment(Qt::AlignCenter);
        const CellPlacement place = ColumnPlacement(k);
        label->setGeometry(Px(place.left), 2 * kHeadingLine, Px(place.width), kHeadingLine);
        // Only the Start and Finish headings are coloured blue.
        if (k != kTimeColumn) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, kSetAllHeadingBlue);
            label->setPalette(palette);
        }
        // With autoFillBackground the blue is painted; setHeadingOpaque clears and restores this
        // flag, so the heading can show without its own background.
        label->setAutoFillBackground(true);
        // Left-button releases on these labels become setAllHeadingClicked with the column number.
        label->installEventFilter(this);
        setAllHeadings_[static_cast<std::size_t>(k)] = label;
    }
}

void SessionTable::buildGrid() {
    // The grid frame, not its cells, receives the mouse through the filter.
    grid_->setFrameShape(QFrame::Box);
    grid_->installEventFilter(this);
    rowMarker_->setFrameShape(QFrame::HLine);
    // The marker passes clicks through to the grid, so a press on the marker still selects a row.
    rowMarker_->setAttribute(Qt::WA_TransparentForMouseEvents);
    rowMarker_->hide();
}

void SessionTable::buildCells() {
    // Cells only ever grow, from builtRows_ up to visibleRows_; rows beyond visibleRows_ are
    // hidden later, never deleted, and reused when the table grows again.
    for (; builtRows_ < visibleRows_; ++builtRows_) {
        for (int column = 0; column < kGridColumns; ++column) {
            const int i = GridIndex(builtRows_, column);
            auto* cell = new QLabel(QStringLiteral("_"), grid_);
            cell->setObjectName(Indexed("lblGrid", i));
            cell->setAutoFillBackground(true);
            cell->setAlignment(Qt::AlignCenter);
            // The grid frame takes the mouse, so greyed cells still select their row.
            cell->setAttribute(Qt::WA_TransparentForMouseEvents);
            const CellPlacement place = ColumnPlacement(column);
            cell->setGeometry(Px(place.left), Px(RowTopTwips(builtRows_)), Px(place.width),
                              Px(kCellHeightTwips));
            cell->show();
            cells_[static_cast<std::size_t>(i)] = cell;
            // Only the first kTableFields columns are painted; later columns keep the "_" they
            // were built with. Painting through paintCell also records the look in painted_.
            if (column < kTableFields) paintCell(builtRows_, column, EmptyCell());
        }
    }
}

void SessionTable::buildTimePanel() {
    // Three captions across the top row at x 0, 200 and 400; their values sit on the row below at
    // y 18.
    const char* captions[] = {"Session Name", "Time to end of selected Segment", "Total Session Time"};
    const int lefts[] = {0, 200, 400};
    for (int i = 0; i < 3; ++i)
        (new QLabel(captions[i], timePanel_))->setGeometry(lefts[i], 0, 190, 18);
    sessionName_->setGeometry(lefts[0], 18, 190, 18);
    // Two time labels go under the second and third captions; the session name sits under the
    // first.
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(QStringLiteral("00:00:00"), timePanel_);
        label->setObjectName(Indexed("lblTimeTrack", i));
        label->setGeometry(lefts[i + 1], 18, 190, 18);
        timeTrack_[static_cast<std::size_t>(i)] = label;
    }
}

namespace {

// `captionWidth` holds the selection captions.
QSize TableSizeFor(int rows, int captionWidth) {
    // Width: grid, the 2-pixel gap, slider, and the range captions; height: headings, the grid
    // frame for `rows` rows, and the time panel.
    return {Px(kGridWidthTwips) + 2 + kSliderWidth + captionWidth,
            kHeadingHeight + Px(TableFrameHeight(rows)) + kTimePanelHeight};
}

}  // namespace

// The minimum is computed for kMinVisibleRows rows, the preferred size for preferredRows_.
QSize SessionTable::minimumSizeHint() const { return TableSizeFor(kMinVisibleRows, rangeCaptionWidth()); }

QSize SessionTable::sizeHint() const { return TableSizeFor(preferredRows_, rangeCaptionWidth()); }

// Room for the largest segment number.
int SessionTable::rangeCaptionWidth() const { return fontMetrics().horizontalAdvance(QStringLiteral("8888")) + 4; }

void SessionTable::setPreferredRows(int rows) {
    // Clamped into kMinVisibleRows to kGridRows; updateGeometry makes the layout ask for sizeHint
    // again.
    preferredRows_ = std::clamp(rows, kMinVisibleRows, kGridRows);
    updateGeometry();
}

void SessionTable::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // Re-arranging on each resize lets the number of visible rows follow the height.
    arrange();
}

// ArrangeWindow's share: as many rows as the height allows, the panels stacked around them.
void SessionTable::arrange() {
    // Both heights go over in twips, the fixed panels' 48 + 40 = 88 pixels among them.
    const int rows = VisibleRowsForHeight(height() * kTwipsPerPixel,
                                          (kHeadingHeight + kTimePanelHeight) * kTwipsPerPixel);
    const int gridWidth = Px(kGridWidthTwips);
    const int gridHeight = Px(TableFrameHeight(rows));
    heading_->setGeometry(0, 0, gridWidth, kHeadingHeight);
    grid_->setGeometry(0, kHeadingHeight, gridWidth, gridHeight);
    slider_->setGeometry(gridWidth + 2, kHeadingHeight, kSliderWidth, gridHeight);
    // The number box sits just above the grid: its top is 48 − 22 = 26 and it is 20 high, ending 2
    // pixels above the grid.
    sliderEntry_->setGeometry(gridWidth + 2 - kEntryWidth, kHeadingHeight - 22, kEntryWidth, 20);
    // The selected range stands right of the slider, clear of the headings.
    const int captionLeft = gridWidth + 2 + kSliderWidth;
    startCaption_->setGeometry(captionLeft, kHeadingHeight, rangeCaptionWidth(), kHeadingLine);
    finishCaption_->setGeometry(captionLeft, kHeadingHeight + kHeadingLine, rangeCaptionWidth(), kHeadingLine);
    // The time panel spans the grid and slider, directly below the grid.
    timePanel_->setGeometry(0, kHeadingHeight + gridHeight, gridWidth + kSliderWidth, kTimePanelHeight);
    const bool changed = rows != visibleRows_;
    visibleRows_ = rows;
    showVisibleCells();
    // A new row count changes which top TableTop picks, so the current row is highlighted again;
    // this is skipped while no session has records.
    if (changed && records_.total > 0) highlightRow(current_);
}

void SessionTable::showVisibleCells() {
    // Before the first paint no cells exist, so there is nothing to show or hide.
    if (builtRows_ == 0) return;
    buildCells();
    // Walks every cell index below GridIndex(builtRows_, 0), hiding cells whose row is at or past
    // visibleRows_.
    for (int i = 0; i < GridIndex(builtRows_, 0); ++i)
        cells_[static_cast<std::size_t>(i)]->setVisible(GridRowOf(i) < visibleRows_);
}

void SessionTable::showSession(SessionRecords records, const QString& name, char decimalSep) {
    records_ = std::move(records);
    decimalSep_ = decimalSep;
    sessionName_->setText(name);
    // Every per-session state returns to its start: segment 1 current and selected, no typed
    // number, no press or drag in progress.
    current_ = 1;
    selection_ = {1, 1};
    entry_ = {};
    sliderEntry_->clear();
    sliderEntry_->hide();
    filledRows_ = 0;
    // justOpened_ is handed to the first TableTop call and then cleared in highlightRow.
    justOpened_ = true;
    pressed_ = false;
    sliderScrolled_ = false;
    fieldsUpdatePending_ = false;
    // Emptying the optional makes the next enableSegmentBuffer emit whatever it is given.
    bufferEnabled_.reset();
    if (boundary_) boundary_->hide();
    {
        // The blocker keeps valueChanged from reaching onSliderChange while range and value are
        // set; highlightRow is called directly below.
        const QSignalBlocker block(slider_);
        slider_->setRange(1, std::max(records_.total, 1));
        slider_->setValue(1);
    }
    // current_ is already 1, so highlightRow sees no move and neither saves nor loads the buffer
    // here.
    highlightRow(1);
    showTimes();
    enableSegmentBuffer(currentIsRegular());
}

void SessionTable::reloadSession(SessionRecords records, int current, const Selection& selection,
                                 bool pasted) {
    records_ = std::move(records);
    // The requested record is clamped into 1..total, and any note about the correction goes to the
    // log.
    const MarkedRecord marked = ClampMarkedRecord(current, records_.total);
    if (marked.note) report(*marked.note);
    selection_ = selection;
    TopRequest request;
    request.segment = marked.record;
    request.total = records_.total;
    request.visibleRows = visibleRows_;
    // The shown top is passed on so TableTop can keep the table where it was when that still shows
    // the segment.
    request.shownTop = top_;
    top_ = TableTop(request);
    int loaded = marked.record;
    // Unlike highlightRow, the buffer is reloaded even when the record number is unchanged, since
    // the file's records were replaced; the buffer may correct the number through the reference,
    // and current_ takes the corrected one.
    if (link_) link_->populateBuffer(loaded);
    current_ = loaded;
    {
        const QSignalBlocker block(slider_);
        slider_->setRange(1, std::max(records_.total, 1));
        slider_->setValue(current_);
    }
    // pasting_ is true only for this one paint, so BuildTableView marks pasted rows just once.
    pasting_ = pasted;
    paintRows();
    pasting_ = false;
    showTimes();
    // Reset so the buffer's enable state is sent again for the reloaded record.
    bufferEnabled_.reset();
    enableSegmentBuffer(currentIsRegular());
}

void SessionTable::highlightRow(int record) {
    const MarkedRecord marked = ClampMarkedRecord(record, records_.total);
    if (marked.note) report(*marked.note);
    // The buffer's edits go back to their record before the table shows the file again.
    const bool moving = marked.record != current_;
    if (moving && link_) link_->saveBuffer(current_);
    TopRequest request;
    request.segment = marked.record;
    request.total = records_.total;
    request.visibleRows = visibleRows_;
    // The shown top is handed over only once rows have been filled; before that there is no top
    // worth keeping.
    if (filledRows_ > 0) request.shownTop = top_;
    request.justOpened = justOpened_;
    justOpened_ = false;
    top_ = TableTop(request);
    int loaded = marked.record;
    // The number goes by reference: the buffer may correct it, and current_ takes what it loaded.
    if (moving && link_) link_->populateBuffer(loaded);
    current_ = loaded;
    paintRows();
}

void SessionTable::paintRows() {
    buildCells();
    const TableMarks marks{current_, selection_, pasting_};
    const TableView view = BuildTableView(records_, top_, visibleRows_, marks, decimalSep_);
    // filledRows_ counts the rows that hold segments; built rows past it are painted empty.
    filledRows_ = int(view.rows.size());
    for (int r = 0; r < builtRows_; ++r) {
        for (int c = 0; c < kTableFields; ++c)
            paintCell(r, c, r < filledRows_ ? view.rows[static_cast<std::size_t>(r)].cells[static_cast<std::size_t>(c)]
                                            : EmptyCell());
    }
    if (view.markerY) {
        // markerY is in twips from the grid's top and is converted to pixels for the 2-pixel line.
        rowMarker_->setGeometry(0, Px(*view.markerY), grid_->width(), 2);
        rowMarker_->show();
    } else {
        rowMarker_->hide();
    }
    startCaption_->setNum(selection_.start);
    finishCaption_->setNum(selection_.finish);
    // Listeners learn the current segment and range after every repaint.
    emit marksShown(current_, selection_);
}

void SessionTable::paintCell(int row, int column, const GridCell& look) {
    const auto i = static_cast<std::size_t>(GridIndex(row, column));
    // Each cell remembers its last look, so repainting an unchanged cell does nothing; this relies
    // on GridCell's ==.
    if (painted_[i] == look) return;
    painted_[i] = look;
    PaintCell(cells_[i], FromCore(look.text), look.backColour, look.foreColour, look.enabled);
}

void SessionTable::showTimes() {
    // Times are taken at the slider's value, with throughSlider shown in the first label and
    // afterSlider in the second.
    const TimeTotals totals = SessionTimeTotals(records_, slider_->value());
    timeTrack_[0]->setText(QString::fromStdString(totals.throughSlider));
    timeTrack_[1]->setText(QString::fromStdString(totals.afterSlider));
}

void SessionTable::onSliderChange(int value) {
    if (records_.total < 1) return;
    // Any slider move closes the boundary dialog and the segment panels first.
    closeOverlays();
    highlightRow(value);
    // However the slider moved (a row click, a drag, the keys or a typed number), the buffer
    // follows the kind of the segment it now holds.
    enableSegmentBuffer(currentIsRegular());
    showTimes();
    // The next finishSelection sends segmentFieldsUpdateRequested once and clears this flag.
    fieldsUpdatePending_ = true;
    // Only a thumb drag goes on to act as a click on the row.
    if (!sliderScrolled_) return;
    // Dragging the thumb acts as a press, click and release on the number cell of the row
    // it reached.
    if (const auto row = RowShowingSegment(top_, filledRows_, value)) {
        // Cleared before the simulated click, so a slider change it causes is not taken for
        // another drag.
        sliderScrolled_ = false;
        pressRow(*row);
        clickCell(*row, kNumberColumn);
        finishSelection();
    } else {
        // If the reached segment is not among the shown rows, the slider goes back to segment 1.
        slider_->setValue(1);
    }
}

void SessionTable::pressRow(int row) {
    // press_ keeps the pressed row, one-based, and the anchor that a drag widens the range from.
    press_ = PressRow(row, top_ + row);
    selection_ = press_.selection;
}

void SessionTable::finishSelection() {
    // WidenForPairs may grow the range so it does not split paired records.
    selection_ = WidenForPairs(selection_, records_);
    // Highlighting the slider's value also saves and reloads the buffer if the current segment
    // changed.
    highlightRow(slider_->value());
    enableSegmentBuffer(currentIsRegular());
    if (fieldsUpdatePending_) {
        fieldsUpdatePending_ = false;
        emit segmentFieldsUpdateRequested();
    }
}

void SessionTable::clickCell(int row, int column) {
    selection_ = WidenForPairs(selection_, records_);
    const int segment = top_ + row;
    // setValue emits nothing when the value is unchanged, so that case is highlighted directly;
    // otherwise onSliderChange does it.
    if (segment == slider_->value()) highlightRow(segment);
    else slider_->setValue(segment);
    closeOverlays();
    // What a click does depends on the segment's kind and on the column clicked.
    const CellClick click = ClickCell(records_.kindOf(segment), segment, column);
    switch (click.action) {
        case CellClickAction::EditField: emit fieldClicked(click.field); break;
        case CellClickAction::SelectOnly: break;
        case CellClickAction::OpenBiofeedbackEditor:
            // current_ takes the record the editor opens on before the request is sent.
            current_ = click.editorRecord;
            emit biofeedbackEditorRequested(click.editorRecord);
            break;
        case CellClickAction::OpenSupplementalEditor:
            emit supplementalEditorRequested(click.editorRecord);
            break;
    }
    enableSegmentBuffer(currentIsRegular());
}

void SessionTable::selectAll() {
    if (records_.total < 1) return;
    // SelectAll gives a range over all `total` segments; finishSelection then widens and
    // highlights.
    selection_ = SelectAll(records_.total);
    finishSelection();
}

void SessionTable::openBoundaryDialog() {
    if (records_.total < 1) return;
    BoundaryDialog* dialog = boundaryDialog();
    dialog->open(
        {(grid_->width() - dialog->sizeHint().width()) / 2, grid_->y() + grid_->height() / 4});
}

BoundaryDialog* SessionTable::boundaryDialog() {
    // Made once on first use; the same dialog and its one connection serve every later call.
    if (boundary_) return boundary_;
    boundary_ = new BoundaryDialog(this);
    // The dialog follows the slider in the tab order.
    FollowInTabOrder(slider_, boundary_);
    connect(boundary_, &BoundaryDialog::okayPressed, this, &SessionTable::applyBoundaries);
    return boundary_;
}

void SessionTable::applyBoundaries(const QString& startText, const QString& finishText) {
    // The counters and range captions are repaired first, so the boundaries are checked against
    // the corrected records.
    refreshTable();
    const BoundaryOutcome outcome =
        ApplyBoundaries(startText.toStdString(), finishText.toStdString(), records_);
    // A refused range is logged and the dialog stays open for another try.
    if (outcome.refusal) {
        report(*outcome.refusal);
        return;
    }
    selection_ = *outcome.selection;
    boundary_->hide();
    finishSelection();
}

void SessionTable::refreshTable() {
    // Nothing is repaired while the grid is hidden or the session is empty.
    if (!grid_->isVisible() || records_.total < 1) return;
    const CounterRepair repair = RepairCounters(
        {records_.total, current_, startCaption_->text().toStdString(),
         finishCaption_->text().toStdString()});
    // Every repair note is logged even when the captions turn out not to be numbers.
    for (const LogNote& note : repair.notes) report(note);
    const auto start = SegmentNumberText(repair.counters.startCaption);
    const auto finish = SegmentNumberText(repair.counters.finishCaption);
    // If either repaired caption is not a segment number, the current segment and range stay as
    // they were.
    if (!start || !finish) return;
    current_ = repair.counters.current;
    selection_ = {*start, *finish};
    startCaption_->setNum(selection_.start);
    finishCaption_->setNum(selection_.finish);
}

void SessionTable::enableSegmentBuffer(bool enable) {
    // An empty optional never equals a bool, so after a reset the first call always emits; repeats
    // of the same state are not sent.
    if (bufferEnabled_ == enable) return;
    bufferEnabled_ = enable;
    emit bufferEnabled(enable);
}

QString SessionTable::startCaption() const { return startCaption_->text(); }
QString SessionTable::finishCaption() const { return finishCaption_->text(); }

void SessionTable::setSelection(const Selection& selection) {
    // The current segment and top stay; only the marks are repainted.
    selection_ = selection;
    paintRows();
}

void SessionTable::selectSegments(const Selection& selection, int current) {
    if (records_.total < 1) return;
    selection_ = selection;
    // As in clickCell: the slider is set only when it must move, since an unchanged value emits
    // nothing.
    if (current == slider_->value()) highlightRow(current);
    else slider_->setValue(current);
    closeOverlays();
    finishSelection();
}

void SessionTable::refresh() {
    if (records_.total < 1) return;
    paintRows();
    showTimes();
}

void SessionTable::refreshRecords(int first, int last) {
    if (records_.total < 1) return;
    // Only records that are shown are repainted: with top_ 10 and 20 filled rows, shown are 10 to
    // 29, and refreshRecords(5, 12) repaints 10 to 12.
    const int from = std::max(first, top_);
    const int to = std::min(last, top_ + filledRows_ - 1);
    if (from <= to) {
        const TableView view =
            BuildTableView(records_, from, to - from + 1, {current_, selection_, pasting_}, decimalSep_);
        for (const GridRow& row : view.rows)
            for (int c = 0; c < kTableFields; ++c)
                paintCell(row.segment - top_, c, row.cells[static_cast<std::size_t>(c)]);
    }
    showTimes();
}

void SessionTable::setHeadingOpaque(int index, bool opaque) {
    // Indices outside 1 to kTimeColumn, including slot 0 that holds no label, are ignored.
    if (index < 1 || index > kTimeColumn) return;
    QLabel* heading = setAllHeadings_[static_cast<std::size_t>(index)];
    heading->setAutoFillBackground(opaque);
    heading->update();
}

void SessionTable::closeOverlays() {
    if (boundary_) boundary_->hide();
    // Other panels close themselves on this signal.
    emit segmentPanelsClosing();
}

bool SessionTable::currentIsRegular() const {
    return records_.kindOf(current_) == SegmentKind::Regular;
}

void SessionTable::report(const LogNote& note) {
    emit reported(FromNative(note.context), FromNative(note.message));
}

void SessionTable::tell(const MessageBoxText& message) {
    AskCoreMessage(boxes_, message, MessageIcon::None);
}

int SessionTable::rowAtY(int y) const {
    // Pixels become twips, the first row's top is removed and the pitch divides; the result is
    // clamped, so a y above the first row or below the last gives row 0 or the last row.
    const int row = (y * kTwipsPerPixel - kFirstRowTopTwips) / kRowPitchTwips;
    return std::clamp(row, 0, kGridRows - 1);
}

bool SessionTable::eventFilter(QObject* watched, QEvent* event) {
    // Grid events never reach the base filter; gridMouse decides what is eaten.
    if (watched == grid_) return gridMouse(event);
    // The search starts at 1 because slot 0 holds no heading.
    const auto heading = std::find(setAllHeadings_.begin() + 1, setAllHeadings_.end(), watched);
    if (heading != setAllHeadings_.end()) {
        if (event->type() != QEvent::MouseButtonRelease ||
            static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton || records_.total < 1)
            return false;
        // The heading's slot index is its column number.
        emit setAllHeadingClicked(int(heading - setAllHeadings_.begin()));
        return true;
    }
    if (watched == startCaption_ || watched == finishCaption_) {
        // A release of any mouse button on a range caption opens the dialog.
        if (event->type() != QEvent::MouseButtonRelease || records_.total < 1) return false;
        openBoundaryDialog();
        return true;
    }
    if (watched != slider_ && watched != sliderEntry_) return QFrame::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress: return sliderKey(watched, *static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
            // Only slider presses are examined; true from sliderMouse eats the press before
            // QSlider sees it.
            return watched == slider_ && sliderMouse(*static_cast<QMouseEvent*>(event));
        case QEvent::FocusOut:
            // Losing focus settles any typed number; false lets the focus change go on.
            if (watched == slider_) sliderLostFocus();
            return false;
        default: return false;
    }
}

bool SessionTable::gridMouse(QEvent* event) {
    // With no records the grid's mouse events pass on untouched.
    if (records_.total < 1) return false;
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    if (type == QEvent::MouseButtonPress) {
        const int row = rowAtY(at.y());
        // A press below the filled rows is eaten and does nothing.
        if (row >= filledRows_) return true;
        // The table takes the keyboard: the arrows and typed numbers move through it and the
        // copy, cut and paste keys act on its segments, not on a text field focused before.
        slider_->setFocus(Qt::MouseFocusReason);
        pressRow(row);
        // The column is remembered so the release can tell a click from a drag.
        pressColumn_ = ColumnAtX(at.x() * kTwipsPerPixel);
        pressed_ = true;
        // The repaint shows the pressed row's selection at once.
        paintRows();
        return true;
    }
    // Moves and releases that follow no press on a filled row are eaten.
    if (!pressed_) return true;
    if (type == QEvent::MouseMove) {
        // Moves with neither the left nor the right button held do nothing.
        if (!(mouse->buttons() & (Qt::LeftButton | Qt::RightButton))) return true;
        const DragBase base = DragBaseRow(press_.downRow);
        if (base.message) tell(*base.message);
        const int pressedTop = Px(RowTopTwips(base.row));
        // The drag distance is measured in twips from the pressed row's top and turned into a
        // range and a slider value.
        const TableDrag drag = DragTo(press_.anchor, top_ + base.row,
                                      double((at.y() - pressedTop) * kTwipsPerPixel),
                                      kRowPitchTwips, records_.total);
        selection_ = drag.selection;
        // This setValue reaches onSliderChange without sliderScrolled_, so a drag over the grid is
        // not taken for a thumb drag.
        slider_->setValue(drag.sliderValue);
        paintRows();
        return true;
    }
    // The release ends the drag before any click is checked.
    pressed_ = false;
    finishSelection();
    // A click is a press and release on the same cell.
    const int row = press_.downRow - 1;
    if (rowAtY(at.y()) == row && ColumnAtX(at.x() * kTwipsPerPixel) == pressColumn_)
        clickCell(row, pressColumn_);
    return true;
}

bool SessionTable::sliderMouse(const QMouseEvent& mouse) {
    if (records_.total < 1) return false;
    // A right press jumps the slider to where it was pressed, one segment per step, and is eaten
    // so QSlider does not page.
    if (mouse.button() == Qt::RightButton) {
        slider_->setSingleStep(1);
        slider_->setPageStep(1);
        const TableSliderRange range{slider_->minimum(), slider_->maximum(),
                                slider_->height() * kTwipsPerPixel};
        slider_->setValue(RightButtonValue(range, mouse.position().toPoint().y() * kTwipsPerPixel));
        return true;
    }
    // A left press only sets the step sizes for the modifiers held, then passes on so QSlider
    // moves by them.
    const SliderSteps steps = MouseDownSteps(records_.total, ModifiersOf(mouse.modifiers()),
                                             {slider_->singleStep(), slider_->pageStep()});
    slider_->setSingleStep(steps.small);
    slider_->setPageStep(steps.large);
    return false;
}

bool SessionTable::sliderKey(QObject* watched, const QKeyEvent& key) {
    if (records_.total < 1) return false;
    const int code = KeyCode(key);
    // Step sizes follow the key and modifiers before QSlider handles the key; keys caught on the
    // number box skip this.
    if (watched == slider_) {
        const SliderSteps steps = KeyDownSteps(code, records_.total, ModifiersOf(key.modifiers()),
                                               {slider_->singleStep(), slider_->pageStep()});
        slider_->setSingleStep(steps.small);
        slider_->setPageStep(steps.large);
    }
    // Non-entry keys pass on and move the slider by the steps just set.
    if (!IsEntryKey(code)) return false;
    // Entry keys are eaten and build up or settle the typed segment number.
    showEntry(SliderEntryKey(entry_, code, records_.total));
    return true;
}

void SessionTable::sliderLostFocus() {
    if (records_.total < 1) return;
    // Leaving the slider settles a typed number as SliderEntryLostFocus decides.
    showEntry(SliderEntryLostFocus(entry_));
}

// The box is settled before any message box can take the focus away again.
void SessionTable::showEntry(const SliderEntryResult& result) {
    // The box's text and visibility are set first, then any message is shown, and only then is the
    // slider moved, which runs onSliderChange.
    entry_ = result.entry;
    sliderEntry_->setText(QString::fromStdString(entry_.text));
    sliderEntry_->setVisible(entry_.visible);
    if (result.message) tell(*result.message);
    if (result.value) slider_->setValue(*result.value);
}

}  // namespace lumetra

#include "session_table.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>

#include "editor/core/table_colours.h"
#include "editor/core/table_layout.h"
#include "editor/core/table_time.h"
#include "editor/core/table_view.h"

namespace lumetra {
namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kHeadingHeight = 48;
constexpr int kTimePanelHeight = 40;
constexpr int kCellHeightTwips = 255;
// The grid ends after the pitch columns; the four narrow cells beyond are never written.
constexpr int kGridWidthTwips = 8205;
constexpr int kSliderWidth = 18;
constexpr int kEntryWidth = 40;

int Px(int twips) { return twips / kTwipsPerPixel; }

QString Indexed(const char* name, int index) { return QStringLiteral("%1(%2)").arg(name).arg(index); }

QColor CellColour(std::uint32_t code) {
    if (code & 0x80000000u) {
        const QPalette palette = QApplication::palette();
        switch (code) {
            case kSysWindow: return palette.color(QPalette::Base);
            case kSysWindowText: return palette.color(QPalette::Text);
            case kSysHighlight: return palette.color(QPalette::Highlight);
            case kSysHighlightText: return palette.color(QPalette::HighlightedText);
            case kSysButtonFace: return palette.color(QPalette::Button);
            case kSysButtonText: return palette.color(QPalette::ButtonText);
            case kSys3DHighlight: return palette.color(QPalette::Light);
            default: return palette.color(QPalette::Window);
        }
    }
    return QColor(int(code & 0xFF), int((code >> 8) & 0xFF), int((code >> 16) & 0xFF));
}

// Greyed text stays greyed: the disabled group keeps the style's own text colour.
void PaintCell(QLabel* cell, const QString& text, std::uint32_t back, std::uint32_t fore,
               bool enabled) {
    QPalette palette = cell->palette();
    palette.setColor(QPalette::Window, CellColour(back));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, CellColour(fore));
    cell->setPalette(palette);
    cell->setText(text);
    cell->setEnabled(enabled);
}

// The key codes the slider's rules are written in.
int KeyCode(const QKeyEvent& key) {
    const int k = key.key();
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (key.modifiers() & Qt::KeypadModifier ? 96 : 48) + (k - Qt::Key_0);
    switch (k) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Escape: return 27;
        default: return 0;
    }
}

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
constexpr int kHeadingLine = 16;

}  // namespace

SessionTable::SessionTable(QWidget* parent)
    : QFrame(parent),
      heading_(new QFrame(this)),
      grid_(new QFrame(this)),
      line4_(new QFrame(grid_)),
      slider_(new QSlider(Qt::Vertical, this)),
      sliderEntry_(new QLineEdit(this)),
      startCaption_(new QLabel(QStringLiteral("1"), this)),
      finishCaption_(new QLabel(QStringLiteral("1"), this)),
      timePanel_(new QFrame(this)),
      sessionName_(new QLabel(timePanel_)) {
    heading_->setObjectName("fraSeg2Edit");
    grid_->setObjectName("fraGrid2");
    line4_->setObjectName("Line4");
    slider_->setObjectName("VSlider2");
    sliderEntry_->setObjectName("txtVSliderValu2");
    startCaption_->setObjectName("lblStrtSeg");
    finishCaption_->setObjectName("lblFinSeg");
    timePanel_->setObjectName("fraTimeManager");

    buildHeadings(heading_);
    buildGrid();
    buildTimePanel();

    // Segment 1 at the top, as the table reads down the session.
    slider_->setInvertedAppearance(true);
    slider_->setInvertedControls(true);
    slider_->setRange(1, 1);
    slider_->installEventFilter(this);
    connect(slider_, &QSlider::valueChanged, this, &SessionTable::onSliderChange);
    connect(slider_, &QSlider::sliderMoved, this, [this] { sliderScrolled_ = true; });
    sliderEntry_->setReadOnly(true);
    sliderEntry_->hide();
    sliderEntry_->installEventFilter(this);
    arrange();
}

void SessionTable::buildHeadings(QWidget* heading) {
    for (const HeadingText& h : kGroupHeadings) {
        auto* label = new QLabel(h.text, heading);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(Px(h.left), h.line * kHeadingLine, Px(h.right - h.left), kHeadingLine);
    }
    for (int k = 1; k <= kTimeColumn; ++k) {
        const char* text = k == kTimeColumn ? "Time" : k <= 5 ? "Start" : "Finish";
        auto* label = new QLabel(text, heading);
        label->setObjectName(Indexed("lblSetAll", k));
        label->setAlignment(Qt::AlignCenter);
        const CellPlacement place = ColumnPlacement(k);
        label->setGeometry(Px(place.left), 2 * kHeadingLine, Px(place.width), kHeadingLine);
    }
}

void SessionTable::buildGrid() {
    grid_->setFrameShape(QFrame::Box);
    grid_->installEventFilter(this);
    for (int i = 0; i < kGridRows * kGridColumns; ++i) {
        auto* cell = new QLabel(QStringLiteral("_"), grid_);
        cell->setObjectName(Indexed("lblGrid", i));
        cell->setAutoFillBackground(true);
        cell->setAlignment(Qt::AlignCenter);
        // The grid frame takes the mouse, so greyed cells still select their row.
        cell->setAttribute(Qt::WA_TransparentForMouseEvents);
        const CellPlacement place = ColumnPlacement(GridColumnOf(i));
        cell->setGeometry(Px(place.left), Px(RowTopTwips(GridRowOf(i))), Px(place.width),
                          Px(kCellHeightTwips));
        cells_[static_cast<std::size_t>(i)] = cell;
    }
    line4_->setFrameShape(QFrame::HLine);
    line4_->setAttribute(Qt::WA_TransparentForMouseEvents);
    line4_->hide();
}

void SessionTable::buildTimePanel() {
    const char* captions[] = {"Session Name", "Time to end of selected Segment", "Total Session Time"};
    const int lefts[] = {0, 200, 400};
    for (int i = 0; i < 3; ++i)
        (new QLabel(captions[i], timePanel_))->setGeometry(lefts[i], 0, 190, 18);
    sessionName_->setGeometry(lefts[0], 18, 190, 18);
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(QStringLiteral("00:00:00"), timePanel_);
        label->setObjectName(Indexed("lblTimeTrack", i));
        label->setGeometry(lefts[i + 1], 18, 190, 18);
        timeTrack_[static_cast<std::size_t>(i)] = label;
    }
}

void SessionTable::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    arrange();
}

// ArrangeWindow's share: as many rows as the height allows, the panels stacked around them.
void SessionTable::arrange() {
    const int rows = VisibleRowsForHeight(height() * kTwipsPerPixel,
                                          (kHeadingHeight + kTimePanelHeight) * kTwipsPerPixel);
    const int gridWidth = Px(kGridWidthTwips);
    const int gridHeight = Px(TableFrameHeight(rows));
    heading_->setGeometry(0, 0, gridWidth, kHeadingHeight);
    grid_->setGeometry(0, kHeadingHeight, gridWidth, gridHeight);
    slider_->setGeometry(gridWidth + 2, kHeadingHeight, kSliderWidth, gridHeight);
    sliderEntry_->setGeometry(gridWidth + 2 - kEntryWidth, kHeadingHeight - 22, kEntryWidth, 20);
    startCaption_->setGeometry(gridWidth + 2 - kEntryWidth, 0, kEntryWidth, kHeadingLine);
    finishCaption_->setGeometry(gridWidth + 2 - kEntryWidth, kHeadingLine, kEntryWidth, kHeadingLine);
    timePanel_->setGeometry(0, kHeadingHeight + gridHeight, gridWidth + kSliderWidth, kTimePanelHeight);
    for (int i = 0; i < kGridRows * kGridColumns; ++i)
        cells_[static_cast<std::size_t>(i)]->setVisible(GridRowOf(i) < rows);
    const bool changed = rows != visibleRows_;
    visibleRows_ = rows;
    if (changed && records_.total > 0) highlightRow(current_);
}

void SessionTable::showSession(SessionRecords records, const QString& name, char decimalSep) {
    records_ = std::move(records);
    decimalSep_ = decimalSep;
    sessionName_->setText(name);
    current_ = 1;
    selection_ = {1, 1};
    entry_ = {};
    sliderEntry_->clear();
    sliderEntry_->hide();
    filledRows_ = 0;
    justOpened_ = true;
    {
        const QSignalBlocker block(slider_);
        slider_->setRange(1, std::max(records_.total, 1));
        slider_->setValue(1);
    }
    highlightRow(1);
    showTimes();
}

void SessionTable::highlightRow(int record) {
    const MarkedRecord marked = ClampMarkedRecord(record, records_.total);
    if (marked.note)
        emit reported(QString::fromStdString(marked.note->context),
                      QString::fromStdString(marked.note->message));
    TopRequest request;
    request.segment = marked.record;
    request.total = records_.total;
    request.visibleRows = visibleRows_;
    if (filledRows_ > 0) request.shownTop = top_;
    request.justOpened = justOpened_;
    justOpened_ = false;
    top_ = TableTop(request);
    current_ = marked.record;
    paintRows();
}

void SessionTable::paintRows() {
    const TableMarks marks{current_, selection_, false};
    const TableView view = BuildTableView(records_, top_, visibleRows_, marks, decimalSep_);
    filledRows_ = int(view.rows.size());
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kTableFields; ++c) {
            QLabel* cell = cells_[static_cast<std::size_t>(GridIndex(r, c))];
            if (r < filledRows_) {
                const GridCell& g = view.rows[static_cast<std::size_t>(r)].cells[static_cast<std::size_t>(c)];
                PaintCell(cell, QString::fromLocal8Bit(g.text.c_str()), g.backColour, g.foreColour,
                          g.enabled);
            } else {
                PaintCell(cell, QStringLiteral("_"), kSysWindow, kSysWindowText, true);
            }
        }
    }
    if (view.markerY) {
        line4_->setGeometry(0, Px(*view.markerY), grid_->width(), 2);
        line4_->show();
    } else {
        line4_->hide();
    }
    startCaption_->setNum(selection_.start);
    finishCaption_->setNum(selection_.finish);
}

void SessionTable::showTimes() {
    const TimeTotals totals = SessionTimeTotals(records_, slider_->value());
    timeTrack_[0]->setText(QString::fromStdString(totals.throughSlider));
    timeTrack_[1]->setText(QString::fromStdString(totals.afterSlider));
}

void SessionTable::onSliderChange(int value) {
    if (records_.total < 1) return;
    highlightRow(value);
    showTimes();
    if (!sliderScrolled_) return;
    // Dragging the thumb acts as a press on the row it reached.
    sliderScrolled_ = false;
    if (const auto row = RowShowingSegment(top_, filledRows_, value)) {
        pressRow(*row);
        selection_ = WidenForPairs(selection_, records_);
        paintRows();
    } else {
        slider_->setValue(1);
    }
}

void SessionTable::pressRow(int row) {
    press_ = PressRow(row + 1, top_ + row);
    selection_ = press_.selection;
    dragged_ = false;
}

int SessionTable::rowAtY(int y) const {
    const int row = (y * kTwipsPerPixel - kFirstRowTopTwips) / kRowPitchTwips;
    return std::clamp(row, 0, kGridRows - 1);
}

bool SessionTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_) return gridMouse(event);
    if (watched == slider_ || watched == sliderEntry_) return sliderKey(event);
    return QFrame::eventFilter(watched, event);
}

bool SessionTable::gridMouse(QEvent* event) {
    if (records_.total < 1) return false;
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const int y = mouse->position().toPoint().y();
    if (type == QEvent::MouseButtonPress) {
        const int row = rowAtY(y);
        if (row >= filledRows_) return true;
        pressRow(row);
        pressed_ = true;
        paintRows();
        return true;
    }
    if (!pressed_) return true;
    if (type == QEvent::MouseMove) {
        if (!(mouse->buttons() & (Qt::LeftButton | Qt::RightButton))) return true;
        const DragBase base = DragBaseRow(press_.downRow);
        const int pressedTop = Px(RowTopTwips(press_.downRow - 1));
        const TableDrag drag = DragTo(press_.anchor, top_ + base.row,
                                      double((y - pressedTop) * kTwipsPerPixel), kRowPitchTwips,
                                      records_.total);
        dragged_ = true;
        selection_ = drag.selection;
        slider_->setValue(drag.sliderValue);
        paintRows();
        return true;
    }
    pressed_ = false;
    selection_ = WidenForPairs(selection_, records_);
    if (!dragged_) slider_->setValue(press_.anchor);
    highlightRow(slider_->value());
    return true;
}

bool SessionTable::sliderKey(QEvent* event) {
    if (event->type() != QEvent::KeyPress || records_.total < 1) return false;
    const int code = KeyCode(*static_cast<QKeyEvent*>(event));
    if (code == 0) return false;
    const SliderEntryResult result = SliderEntryKey(entry_, code, records_.total);
    entry_ = result.entry;
    sliderEntry_->setText(QString::fromStdString(entry_.text));
    sliderEntry_->setVisible(entry_.visible);
    if (result.value) slider_->setValue(*result.value);
    return true;
}

}  // namespace lumetra

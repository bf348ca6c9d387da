// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline_panel.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "timeline/core/timeline_tooltip.h"
#include "timeline_panel_accessible.h"

namespace lumetra {
namespace {

constexpr double kZoomStep = 1.25;
constexpr double kDragThreshold = 4;   // pixels a press may move and still be a click
constexpr double kMarkerReach = 6;     // pixels around a special record's marker
constexpr int kFocusEdge = 3;          // pixels of the focus frame inside the panel's edge

}  // namespace

TimelinePanel::TimelinePanel(QWidget* parent) : QWidget(parent), fitButton_(new QToolButton(this)) {
    setObjectName("picTimeline");
    setFocusPolicy(Qt::StrongFocus);
    // The factory makes an accessible interface for TimelinePanel and for no other class.
    QAccessible::installFactory(TimelinePanelAccessible::create);  // the same factory is kept once
    // paintEvent fills the whole rectangle white itself, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    fitButton_->setObjectName("cmdFitTimeline");
    fitButton_->setText(tr("Fit"));
    fitButton_->setToolTip(tr("Fit the whole session (Home)"));
    connect(fitButton_, &QToolButton::clicked, this, &TimelinePanel::fitWhole);
    // Starts with an empty session, so the window has a defined range before any timeline arrives.
    window_ = WholeSession(0);
}

void TimelinePanel::setTimeline(Timeline timeline, bool fit) {
    // A panel that showed the whole session goes on showing all of it.
    const bool wasWhole = window_ == WholeSession(timeline_.totalTenths);
    timeline_ = std::move(timeline);
    // A pan by zero runs the old window through Panned with the new total, for a session whose
    // length changed.
    window_ = fit || wasWhole ? WholeSession(timeline_.totalTenths) : Panned(window_, 0, timeline_.totalTenths);
    update();
}

void TimelinePanel::showMarks(int current, int selectedFirst, int selectedLast) {
    // Selection marks from the table would overwrite the range being dragged; the drag sets them
    // itself and reports the range on release.
    if (pressedAt_) return;  // the drag shows its own range until it ends
    // Equal marks skip the repaint and the description-changed event for assistive technology.
    if (marks_.current == current && marks_.selectedFirst == selectedFirst && marks_.selectedLast == selectedLast)
        return;
    marks_.current = current;
    marks_.selectedFirst = selectedFirst;
    marks_.selectedLast = selectedLast;
    update();
    // The accessible description holds the current and selected segments, so screen readers are
    // told it changed.
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
}

void TimelinePanel::showPlaying(std::optional<double> tenths) {
    if (marks_.playingTenths == tenths) return;
    marks_.playingTenths = tenths;
    update();
}

void TimelinePanel::setHiddenCurves(const std::array<bool, kTimelineCurveCount>& hidden) {
    marks_.hidden = hidden;
    update();
}

void TimelinePanel::fitWhole() {
    window_ = WholeSession(timeline_.totalTenths);
    update();
}

// Sized in text units so the panel grows with the font: 60 average characters wide and 16 lines
// high.
QSize TimelinePanel::sizeHint() const {
    const int line = fontMetrics().height();
    return {60 * fontMetrics().averageCharWidth(), 16 * line};
}

QSize TimelinePanel::minimumSizeHint() const {
    const int line = fontMetrics().height();
    return {30 * fontMetrics().averageCharWidth(), 11 * line};
}

TimelineLayout TimelinePanel::plotLayout() const {
    return LayoutTimeline(rect(), QFontMetricsF(font()));
}

double TimelinePanel::tenthsAtX(double x) const {
    const TimelineLayout l = plotLayout();
    // Screen x is made relative to the plot's left edge before the window maps it to time.
    return window_.tenthsAt(x - l.plot.left(), l.plot.width());
}

double TimelinePanel::xOfTenths(double tenths) const {
    const TimelineLayout l = plotLayout();
    return l.plot.left() + window_.xOf(tenths, l.plot.width());
}

int TimelinePanel::recordAtPoint(const QPointF& point) const {
    const TimelineLayout l = plotLayout();
    // Markers are only tested inside the band; elsewhere the time under the point decides.
    if (l.band.contains(point)) {
        // A special record's marker wins over the segment under it.
        for (const TimelineRecord& r : timeline_.records) {
            // A press within 6 pixels either side of a non-regular record's start returns that
            // record's segment.
            if (!r.isRegular() && std::abs(xOfTenths(static_cast<double>(r.startTenths)) - point.x()) <= kMarkerReach)
                return r.segment;
        }
    }
    // Clamping keeps a point left or right of the session on the first or last tenth; floor gives
    // the tenth the point falls in.
    const double tenths = std::clamp(tenthsAtX(point.x()), 0.0, static_cast<double>(timeline_.totalTenths));
    return timeline_.segmentAt(static_cast<long long>(std::floor(tenths)));
}

void TimelinePanel::resizeEvent(QResizeEvent*) {
    const TimelineLayout l = plotLayout();
    const QSize button = fitButton_->sizeHint();
    // The Fit button sits in the top right corner, 2 pixels from the edge and 1 from the top, no
    // taller than the legend row.
    fitButton_->setGeometry(width() - button.width() - 2, 1, button.width(),
                            std::min(button.height(), static_cast<int>(l.legend.height())));
}

void TimelinePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    PaintTimeline(painter, rect(), timeline_, window_, marks_);
    // The keys zoom and pan: the style's focus frame tells where they go. Only the panel draws
    // it, so no exported picture shows it.
    if (hasFocus()) {
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.backgroundColor = Qt::white;
        // Styles made for small items tint what the frame encloses: only its edge shows, so
        // the curves keep their colours.
        painter.setClipRegion(QRegion(rect()).subtracted(
            rect().adjusted(kFocusEdge, kFocusEdge, -kFocusEdge, -kFocusEdge)));
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
    }
}

void TimelinePanel::mousePressEvent(QMouseEvent* event) {
    const TimelineLayout l = plotLayout();
    // Shift with the left button means a pan, so a shift-press on the legend does not toggle a
    // curve.
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier)) {
        for (int c = 0; c < kTimelineCurveCount; ++c) {
            if (!l.legendEntries[static_cast<std::size_t>(c)].contains(event->position())) continue;
            bool& hidden = marks_.hidden[static_cast<std::size_t>(c)];
            // A legend click only toggles; it does not start a drag, and the new hidden set is
            // passed on to be stored.
            hidden = !hidden;
            update();
            emit curvesToggled(marks_.hidden);
            return;
        }
    }
    // Presses outside the plot, or on an empty session, start neither a pan nor a selection.
    if (!l.plot.contains(event->position()) || timeline_.records.empty()) return;
    pressedAt_ = event->position();
    // A pan is a middle-button press or a left-button press with Shift; any other press may become
    // a selection.
    panning_ = event->button() == Qt::MiddleButton ||
               (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier));
    // The pan is measured from where the window started, not moved step by step, so rounding does
    // not add up while dragging.
    panStartFirst_ = window_.first;
    dragRange_.reset();
}

void TimelinePanel::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedAt_) return;
    const double dx = event->position().x() - pressedAt_->x();
    if (panning_) {
        const TimelineLayout l = plotLayout();
        const TimeWindow from{panStartFirst_, panStartFirst_ + window_.span()};
        // For example, dragging 50 pixels right across a plot 500 pixels wide with a span of 600
        // tenths moves the window 60 tenths earlier.
        window_ = Panned(from, -dx * window_.span() / l.plot.width(), timeline_.totalTenths);
        update();
        return;
    }
    // Under 4 pixels of movement the press stays a click; once a range exists, moving back closer
    // keeps it a drag.
    if (!dragRange_ && std::abs(dx) < kDragThreshold) return;
    const int a = recordAtPoint(*pressedAt_);
    const int b = recordAtPoint(event->position());
    // Sorted, so a drag to the left gives the same range as a drag to the right.
    dragRange_ = std::minmax(a, b);
    marks_.selectedFirst = dragRange_->first;
    marks_.selectedLast = dragRange_->second;
    update();
}

void TimelinePanel::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressedAt_) return;
    const QPointF pressed = *pressedAt_;
    // Cleared first, so showMarks from the table is taken again even when nothing is emitted.
    pressedAt_.reset();
    if (panning_) return;
    if (dragRange_) {
        emit rangeSelected(dragRange_->first, dragRange_->second);
        dragRange_.reset();
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    // recordAtPoint returns 0 for no record, and 0 emits nothing.
    if (const int record = recordAtPoint(pressed)) emit segmentClicked(record);
}

void TimelinePanel::zoom(double factor, double anchorTenths) {
    window_ = Zoomed(window_, factor, anchorTenths, timeline_.totalTenths);
    update();
}

void TimelinePanel::pan(double tenths) {
    window_ = Panned(window_, tenths, timeline_.totalTenths);
    update();
}

void TimelinePanel::wheelEvent(QWheelEvent* event) {
    // A full wheel notch is 120; smaller deltas, as from touchpads, round to 0 and are ignored.
    const QPoint steps = event->angleDelta() / 120;
    const bool sideways = steps.x() != 0 || (event->modifiers() & Qt::ShiftModifier);
    const int amount = steps.y() != 0 ? steps.y() : steps.x();
    if (amount == 0) return;
    // Each step pans by a tenth of the span: with a span of 600 tenths, one notch moves 60 tenths.
    if (sideways) pan(-amount * window_.span() / 10);
    else zoom(std::pow(kZoomStep, amount), tenthsAtX(event->position().x()));
    event->accept();
}

void TimelinePanel::keyPressEvent(QKeyEvent* event) {
    // Keyboard zoom has no mouse position, so it anchors on the middle of the window.
    const double middle = (window_.first + window_.last) / 2;
    switch (event->key()) {
    case Qt::Key_Plus:
    // Equal is on the same key as plus on many layouts, so it zooms without Shift.
    case Qt::Key_Equal: zoom(kZoomStep, middle); break;
    case Qt::Key_Minus: zoom(1 / kZoomStep, middle); break;
    case Qt::Key_Left: pan(-window_.span() / 10); break;
    case Qt::Key_Right: pan(window_.span() / 10); break;
    case Qt::Key_Home: fitWhole(); break;
    // Keys the panel does not use go to QWidget, which passes them on.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

bool TimelinePanel::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const TimelineLayout l = plotLayout();
    const int record = l.plot.contains(help->pos()) ? recordAtPoint(help->pos()) : 0;
    if (record == 0) {
        QToolTip::hideText();
        // Ignoring the event while returning true means no tooltip is shown and the event goes no
        // further.
        event->ignore();
        return true;
    }
    // Records are numbered from 1, so record n is at index n - 1.
    const TimelineRecord& r = timeline_.records[static_cast<std::size_t>(record - 1)];
    QToolTip::showText(help->globalPos(), QString::fromStdString(TimelineTooltip(r, decimalSep_)), this);
    return true;
}

}  // namespace lumetra

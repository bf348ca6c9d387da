// SPDX-License-Identifier: GPL-3.0-or-later
// The timeline under the session table: what the device will play, drawn over the session's
// time. A click makes the segment playing at that time current, a drag selects a range; the
// table's marks and a run's progress show on it. The wheel zooms around the mouse, a drag
// with Shift (or the middle button) pans, and the legend hides and shows curves.
#pragma once

#include <QWidget>
#include <optional>

#include "timeline/core/time_window.h"
#include "timeline/core/timeline.h"
#include "timeline/qt/timeline_painter.h"

class QToolButton;

namespace lumetra {

class TimelinePanel : public QWidget {
    Q_OBJECT
public:
    explicit TimelinePanel(QWidget* parent = nullptr);

    // A new state of the session. The window keeps its stretch of time unless the session
    // got shorter than it, or `fit` asks for the whole session.
    void setTimeline(Timeline timeline, bool fit);
    const Timeline& timeline() const { return timeline_; }
    void setDecimalSeparator(char sep) { decimalSep_ = sep; }

    // The table's current record and selected range.
    void showMarks(int current, int selectedFirst, int selectedLast);
    // A run on the device has got to `tenths` of the session; nothing when none runs.
    void showPlaying(std::optional<double> tenths);

    const TimelineMarks& marks() const { return marks_; }
    const TimeWindow& window() const { return window_; }
    void setHiddenCurves(const std::array<bool, kTimelineCurveCount>& hidden);
    // The whole session across the panel.
    void fitWhole();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The time at x, in tenths, and the record a click there means.
    double tenthsAtX(double x) const;
    int recordAtPoint(const QPointF& point) const;
    // The x where `tenths` of the session shows.
    double xOfTenths(double tenths) const;

signals:
    void segmentClicked(int record);
    void rangeSelected(int first, int last);
    void curvesToggled(const std::array<bool, kTimelineCurveCount>& hidden);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TimelineLayout plotLayout() const;
    void zoom(double factor, double anchorTenths);
    void pan(double tenths);

    Timeline timeline_;
    TimeWindow window_;
    TimelineMarks marks_;
    QToolButton* fitButton_;
    char decimalSep_ = '.';
    // A drag in progress: where it started, and whether it pans or selects.
    std::optional<QPointF> pressedAt_;
    bool panning_ = false;
    double panStartFirst_ = 0;
    std::optional<std::pair<int, int>> dragRange_;
};

}  // namespace lumetra

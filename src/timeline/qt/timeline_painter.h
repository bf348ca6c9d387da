// SPDX-License-Identifier: GPL-3.0-or-later
// Draws a timeline: one lane for the two channels' frequencies, one for their brightness,
// one for the pitch, each with its axis, and under them a band with each segment's sound
// table and option flags; special records as markers, the segment a biofeedback pair may
// steer shaded with the ranges it may be steered over, segments that play other than typed
// marked. The panel, the exported pictures, the printout and the command line all draw
// through here.
#pragma once

#include <QColor>
#include <QRectF>
#include <array>
#include <optional>
#include <vector>

#include "timeline/core/time_window.h"
#include "timeline/core/timeline.h"

class QFontMetricsF;
class QPainter;

namespace lumetra {

// What is shown beside the session itself: the hidden curves, the table's marks, the run.
struct TimelineMarks {
    std::array<bool, kTimelineCurveCount> hidden{};
    int current = 0;            // the table's current record; 0 for none
    int selectedFirst = 0;      // the table's selected range; 0 for none
    int selectedLast = 0;
    std::optional<double> playingTenths;  // where a run on the device has got to

    // A picture of the session itself, as the printed page and the whole-session export show
    // it: the same curves, none of the table's marks or a run's.
    TimelineMarks sessionOnly() const {
        TimelineMarks marks;
        marks.hidden = hidden;
        return marks;
    }
};

// Where the parts of a timeline go in a rectangle.
struct TimelineLayout {
    QRectF legend;
    std::array<QRectF, kTimelineCurveCount> legendEntries;  // the click targets
    QRectF plot;  // the lanes' common width: x spans the time window
    std::array<QRectF, 3> lanes;  // frequency, brightness, pitch
    QRectF band;
    QRectF axis;  // the time axis' labels
};

TimelineLayout LayoutTimeline(const QRectF& area, const QFontMetricsF& metrics);

QColor CurveColour(TimelineCurve curve);

// Paints in the painter's font.
void PaintTimeline(QPainter& painter, const QRectF& area, const Timeline& timeline, const TimeWindow& window,
                   const TimelineMarks& marks);

}  // namespace lumetra

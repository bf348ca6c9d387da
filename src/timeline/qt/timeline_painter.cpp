// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "timeline/core/sound_band.h"

namespace lumetra {
namespace {

// Pixel spacing used throughout the layout. It is also the inset at the top and bottom of each
// lane, so a curve at 0 or at the ceiling does not sit on the lane's frame.
constexpr double kGap = 4;
// The dot that stands for options with no room for their letters.
constexpr double kOptionDotRadius = 1.5;

// The lanes, top to bottom: their titles and a curve each, whose ceiling is the lane's.
struct LaneSpec {
    // The lanes' order, 0 to 2, matches LaneOf, SteeredLane and TimelineLayout::lanes. Both
    // channels in a lane are scaled by the ceiling of the channel 1 curve named here.
    const char* title;
    TimelineCurve curve;
    double ceiling() const { return CurveCeiling(curve); }
};
constexpr std::array<LaneSpec, 3> kLanes{{
    {"Hz", TimelineCurve::Ch1Freq},
    {"Brightness", TimelineCurve::Ch1Brite},
    {"Pitch", TimelineCurve::Pitch},
}};

// Each channel's frequency and brightness curves go to the same lane as the other channel's.
int LaneOf(TimelineCurve curve) {
    switch (curve) {
    case TimelineCurve::Ch1Freq:
    case TimelineCurve::Ch2Freq: return 0;
    case TimelineCurve::Ch1Brite:
    case TimelineCurve::Ch2Brite: return 1;
    case TimelineCurve::Pitch: return 2;
    }
    return 0;
}

// The shading colours are mostly transparent, so selection, current and steered fills can stack on
// one column and the grid still shows through.
const QColor kSelection(51, 102, 204, 40);
const QColor kCurrent(255, 200, 0, 70);
const QColor kSteered(40, 160, 80, 35);
const QColor kSteeredRange(40, 160, 80, 70);
const QColor kDiffers(230, 110, 0);
const QColor kPlaying(220, 30, 30);
const QColor kSupplemental(140, 60, 170);
const QColor kBiofeedback(40, 140, 70);
const QColor kGrid(0, 0, 0, 28);
// Indexed by sound table minus one, for tables 1 to 4.
const std::array<QColor, 4> kSoundTables{QColor(205, 225, 245), QColor(245, 225, 200), QColor(215, 240, 210),
                                         QColor(235, 215, 240)};

// The function of a biofeedback row on a lane: the lane's index, or nothing.
std::optional<int> SteeredLane(BiofeedbackFunction f) {
    // Functions that map to no lane give nothing, and drawShading skips them.
    switch (f) {
    case BiofeedbackFunction::Lfo1:
    case BiofeedbackFunction::Lfo2: return 0;
    case BiofeedbackFunction::Lf1Brightness:
    case BiofeedbackFunction::Lf2Brightness: return 1;
    case BiofeedbackFunction::Pitch: return 2;
    default: return std::nullopt;
    }
}

// Holds references to its inputs for a single draw() call. PaintTimeline makes it as a temporary
// and discards it afterwards.
class Drawing {
public:
    Drawing(QPainter& p, const TimelineLayout& layout, const Timeline& timeline, const TimeWindow& window,
            const TimelineMarks& marks)
        : p_(p), l_(layout), t_(timeline), w_(window), m_(marks) {}

    // Order matters. The white backgrounds come first. Shading, curves, band and playing line are
    // clipped to the plot. The frames are drawn over them after the clip is lifted, and the
    // markers come last so nothing covers them.
    void draw() {
        p_.fillRect(l_.legend.united(l_.axis), Qt::white);
        drawLegend();
        drawGrid();
        p_.save();
        p_.setClipRect(l_.plot);
        drawShading();
        drawCurves();
        drawBand();
        drawPlaying();
        p_.restore();
        drawFrames();
        // Unclipped, so a marker at the session's start shows whole.
        drawMarkers();
    }

private:
    // Maps tenths onto the plot's width through the window, measured from the plot's left edge.
    double x(double tenths) const { return l_.plot.left() + w_.xOf(tenths, l_.plot.width()); }
    // The value is divided by the lane's ceiling, clamped to 0..1 and placed inside the lane's
    // inset. In a lane 100 pixels high, inner is 92, so half the ceiling lands 4 + 46 = 50 pixels
    // above the bottom.
    double y(int lane, double value) const {
        const QRectF& r = l_.lanes[static_cast<std::size_t>(lane)];
        const double inner = r.height() - 2 * kGap;
        return r.bottom() - kGap - std::clamp(value / kLanes[static_cast<std::size_t>(lane)].ceiling(), 0.0, 1.0) * inner;
    }
    // The full width a record takes, from its start to its finish, between the given heights.
    QRectF column(const TimelineRecord& r, double top, double bottom) const {
        return QRectF(QPointF(x(static_cast<double>(r.startTenths)), top),
                      QPointF(x(static_cast<double>(r.finishTenths())), bottom));
    }
    // The records that overlap the window.
    template <typename F>
    void eachShown(F&& f) const {
        // The comparisons are strict, so a record that ends exactly at the window's first tenth or
        // starts at its last is still visited. Curves therefore run to the plot's edges.
        for (const TimelineRecord& r : t_.records) {
            if (r.finishTenths() < w_.first || r.startTenths > w_.last) continue;
            f(r);
        }
    }

    // A hidden curve keeps its legend entry, drawn as a grey line and struck-through grey text, so
    // it can be clicked back on. The font change is undone by restore.
    void drawLegend() {
        for (int c = 0; c < kTimelineCurveCount; ++c) {
            const QRectF& e = l_.legendEntries[static_cast<std::size_t>(c)];
            const auto curve = static_cast<TimelineCurve>(c);
            const bool hidden = m_.hidden[static_cast<std::size_t>(c)];
            const double mid = e.center().y();
            p_.setPen(QPen(hidden ? QColor(Qt::lightGray) : CurveColour(curve), 2));
            p_.drawLine(QPointF(e.left(), mid), QPointF(e.left() + 18, mid));
            p_.setPen(hidden ? QColor(Qt::gray) : QColor(Qt::black));
            QFont font = p_.font();
            font.setStrikeOut(hidden);
            p_.save();
            p_.setFont(font);
            p_.drawText(e.adjusted(22, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, CurveName(curve));
            p_.restore();
        }
    }

    void drawGrid() {
        const QRectF all(l_.plot.left(), l_.lanes[0].top(), l_.plot.width(), l_.band.bottom() - l_.lanes[0].top());
        p_.fillRect(all, Qt::white);
        // Ticks are allowed one per 1.6 clock-label widths, and never fewer than 2. For an
        // 800-pixel plot with 50-pixel labels, that gives 10.
        const int most = std::max(2, static_cast<int>(l_.plot.width() / (p_.fontMetrics().horizontalAdvance("00:00:00") * 1.6)));
        p_.setPen(Qt::black);
        for (const TimeTick& tick : TimeTicks(w_, most)) {
            const double tx = x(tick.tenths);
            p_.setPen(kGrid);
            p_.drawLine(QPointF(tx, all.top()), QPointF(tx, all.bottom()));
            p_.setPen(Qt::black);
            const QString label = QString::fromStdString(tick.label);
            const double half = p_.fontMetrics().horizontalAdvance(label) / 2.0;
            // Labels near either end are shifted inward so they stay whole inside the axis row.
            const double left = std::clamp(tx - half, l_.axis.left(), l_.axis.right() - 2 * half);
            p_.drawText(QRectF(left, l_.axis.top(), 2 * half + 1, l_.axis.height()), Qt::AlignCenter, label);
        }
        // Each lane's left margin holds its ceiling at the top, 0 at the bottom and its title in
        // the middle, all right-aligned against the plot.
        for (std::size_t lane = 0; lane < kLanes.size(); ++lane) {
            const QRectF& r = l_.lanes[lane];
            const auto number = [](double v) { return QString::number(v, 'g', 4); };
            p_.drawText(QRectF(l_.legend.left(), r.top(), l_.plot.left() - l_.legend.left() - kGap, r.height()),
                        Qt::AlignRight | Qt::AlignTop, number(kLanes[lane].ceiling()));
            p_.drawText(QRectF(l_.legend.left(), r.top(), l_.plot.left() - l_.legend.left() - kGap, r.height()),
                        Qt::AlignRight | Qt::AlignBottom, "0");
            p_.drawText(QRectF(l_.legend.left(), r.top(), l_.plot.left() - l_.legend.left() - kGap, r.height()),
                        Qt::AlignRight | Qt::AlignVCenter, kLanes[lane].title);
        }
        p_.drawText(QRectF(l_.legend.left(), l_.band.top(), l_.plot.left() - l_.legend.left() - kGap, l_.band.height()),
                    Qt::AlignRight | Qt::AlignVCenter, "Sound");
    }

    // Only regular records are shaded. The selection range is inclusive at both ends, and
    // selectedFirst 0 means no selection.
    void drawShading() {
        const double top = l_.lanes[0].top();
        const double bottom = l_.band.bottom();
        eachShown([&](const TimelineRecord& r) {
            if (!r.isRegular()) return;
            if (m_.selectedFirst && r.segment >= m_.selectedFirst && r.segment <= m_.selectedLast)
                p_.fillRect(column(r, top, bottom), kSelection);
            if (r.segment == m_.current) p_.fillRect(column(r, top, bottom), kCurrent);
            if (!r.steeredBy) return;
            // A steered segment gets a light wash over the three lanes but not the band. Each
            // function with a sensor then gets a darker strip in its lane between its start and
            // finish values. min and max allow a finish below the start.
            p_.fillRect(column(r, top, l_.lanes[2].bottom()), kSteered);
            for (int i = 0; i < kBiofeedbackFunctionCount; ++i) {
                const auto f = static_cast<BiofeedbackFunction>(i);
                const auto lane = SteeredLane(f);
                if (!lane || (*r.steeredBy)[f].sensor == 0) continue;
                const double a = r.steeredBy->startValue(f);
                const double b = r.steeredBy->finishValue(f);
                p_.fillRect(column(r, y(*lane, std::max(a, b)), y(*lane, std::min(a, b))), kSteeredRange);
            }
        });
    }

    // A curve's points, at most four per pixel column (where it enters and leaves the
    // column, and its lowest and highest point in it): a long session drawn across a few
    // hundred pixels costs as much as a short one.
    void drawCurves() {
        // Each regular record adds two points, its start and its finish. Consecutive records are
        // joined by a straight line from one's finish to the next's start. With 1000 records
        // across 300 pixel columns, the polyline holds at most about 1200 points instead of 2000.
        for (int c = 0; c < kTimelineCurveCount; ++c) {
            if (m_.hidden[static_cast<std::size_t>(c)]) continue;
            const auto curve = static_cast<TimelineCurve>(c);
            const int lane = LaneOf(curve);
            QPolygonF line;
            // A column of -1e9 marks that nothing has been added yet, which flush tests against
            // -1e8.
            double column = -1e9, low = 0, high = 0, last = 0;
            const auto flush = [&] {
                if (column < -1e8) return;
                line << QPointF(column, low) << QPointF(column, high) << QPointF(column, last);
            };
            const auto add = [&](double px, double py) {
                const double at = std::floor(px);
                // Entering a new pixel column first closes the previous one with its low, high and
                // last points, then records the entering point.
                if (at != column) {
                    flush();
                    line << QPointF(px, py);
                    column = at;
                    low = high = py;
                } else {
                    low = std::min(low, py);
                    high = std::max(high, py);
                }
                last = py;
            };
            eachShown([&](const TimelineRecord& r) {
                if (!r.isRegular()) return;
                const CurveEnds e = r.curve(curve);
                add(x(static_cast<double>(r.startTenths)), y(lane, e.start));
                add(x(static_cast<double>(r.finishTenths())), y(lane, e.finish));
            });
            flush();
            // A cosmetic pen one pixel wide takes the painter's fast line path; a wider one is
            // stroked as a polygon, which at a thousand joins costs tens of milliseconds. A
            // scaled painter (a printer's page) gets as many pixels as the scale.
            QPen pen(CurveColour(curve), std::max(1.0, std::round(p_.worldTransform().m11())));
            pen.setCosmetic(true);
            p_.setPen(pen);
            p_.drawPolyline(line);
        }
    }

    void drawBand() {
        const QRectF& band = l_.band;
        const double half = band.height() / 2;
        // Text is measured against the painter's own device, so the caption widths SoundBand uses
        // match what is drawn on screen, in a picture or on a page.
        const QFontMetricsF metrics(p_.font(), p_.device());
        const auto textWidth = [&](std::string_view text) {
            return metrics.horizontalAdvance(
                QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        };
        // SoundBand decides each column's span, its caption and its options, given the plot width
        // and the text widths. The top half of the band shows the sound table, the bottom half the
        // options.
        const std::vector<BandColumn> columns = SoundBand(t_, w_, l_.plot.width(), textWidth);
        const auto top = [&](double left, double right) {
            return QRectF(QPointF(l_.plot.left() + left, band.top()),
                          QPointF(l_.plot.left() + right, band.top() + half));
        };
        // Neighbours on one table are filled as one: columns narrower than a pixel, filled one
        // by one, leave pale seams between them.
        for (auto first = columns.begin(); first != columns.end();) {
            // The run ends at the first column whose table differs from the run's first. The run
            // is filled from its first column's left edge to its last column's right edge.
            const auto end = std::find_if(first, columns.end(), [&](const BandColumn& c) {
                return c.soundTable != first->soundTable;
            });
            p_.fillRect(top(first->left, std::prev(end)->right),
                        kSoundTables[static_cast<std::size_t>(first->soundTable - 1)]);
            first = end;
        }
        for (const BandColumn& c : columns) {
            const QRectF table = top(c.left, c.right);
            const QRectF options(table.bottomLeft(), QPointF(table.right(), band.bottom()));
            // A column wide enough for its caption is parted from the one before it.
            if (!c.table.empty()) {
                p_.setPen(QColor(0, 0, 0, 60));
                p_.drawLine(table.topLeft(), options.bottomLeft());
            }
            p_.setPen(Qt::black);
            if (!c.table.empty())
                p_.drawText(table, Qt::AlignCenter, QString::fromStdString(c.table));
            if (!c.options.empty())
                p_.drawText(options, Qt::AlignCenter, QString::fromStdString(c.options));
            // The brush is cleared again after the dot, so later rectangles are drawn unfilled.
            if (c.optionsDot) {
                p_.setPen(Qt::NoPen);
                p_.setBrush(Qt::black);
                p_.drawEllipse(options.center(), kOptionDotRadius, kOptionDotRadius);
                p_.setBrush(Qt::NoBrush);
            }
        }
    }

    void drawMarkers() {
        const double top = l_.lanes[0].top();
        // Markers closer than this share one: the first stands for them all.
        constexpr double kMarkerGap = 6;
        // Special and difference markers keep separate last positions, so a diamond never hides a
        // triangle. Records arrive in time order, so marker positions only grow, and markers
        // within kMarkerGap pixels of the last one drawn are skipped.
        double lastSpecial = -1e9, lastDiffers = -1e9;
        // Half a pixel of tolerance keeps a marker exactly on the plot's edge.
        const auto inside = [&](double mx) { return mx >= l_.plot.left() - 0.5 && mx <= l_.plot.right() + 0.5; };
        eachShown([&](const TimelineRecord& r) {
            if (!r.isRegular()) {
                // A special record is marked at its start with a dotted line down through the
                // lanes and band, and a diamond in the middle of the band. Supplemental records
                // are drawn in purple, biofeedback records in green.
                const QColor colour = r.kind == SegmentKind::Supplemental ? kSupplemental : kBiofeedback;
                const double mx = x(static_cast<double>(r.startTenths));
                if (!inside(mx) || mx - lastSpecial < kMarkerGap) return;
                lastSpecial = mx;
                p_.setPen(QPen(colour, 1, Qt::DotLine));
                p_.drawLine(QPointF(mx, top), QPointF(mx, l_.band.bottom()));
                const double s = 5;
                const double my = l_.band.top() + l_.band.height() / 2;
                p_.setPen(Qt::NoPen);
                p_.setBrush(colour);
                p_.drawPolygon(QPolygonF({QPointF(mx, my - s), QPointF(mx + s, my), QPointF(mx, my + s), QPointF(mx - s, my)}));
                return;
            }
            if (r.differences.empty()) return;
            // A small triangle at the top of the segment: it plays other than typed.
            const double mx = (x(static_cast<double>(r.startTenths)) + x(static_cast<double>(r.finishTenths()))) / 2;
            if (!inside(mx) || mx - lastDiffers < kMarkerGap) return;
            lastDiffers = mx;
            const double s = 4;
            p_.setPen(Qt::NoPen);
            p_.setBrush(kDiffers);
            p_.drawPolygon(QPolygonF({QPointF(mx - s, top + 1), QPointF(mx + s, top + 1), QPointF(mx, top + 1 + 1.6 * s)}));
        });
        p_.setBrush(Qt::NoBrush);
    }

    void drawPlaying() {
        // With no run, nothing is drawn. The line reaches from the top of the lanes to the bottom
        // of the band.
        if (!m_.playingTenths) return;
        const double px = x(*m_.playingTenths);
        p_.setPen(QPen(kPlaying, 2));
        p_.drawLine(QPointF(px, l_.lanes[0].top()), QPointF(px, l_.band.bottom()));
    }

    void drawFrames() {
        // The frames are drawn outside the clip, so their edges are not cut in half.
        p_.setPen(QColor(0, 0, 0, 90));
        p_.setBrush(Qt::NoBrush);
        for (const QRectF& lane : l_.lanes) p_.drawRect(lane);
        p_.drawRect(l_.band);
    }

    QPainter& p_;
    const TimelineLayout& l_;
    const Timeline& t_;
    const TimeWindow& w_;
    const TimelineMarks& m_;
};

}  // namespace

// Frequency and brightness of one channel share a colour, so a colour stands for a channel and the
// lane tells the two kinds apart.
QColor CurveColour(TimelineCurve curve) {
    switch (curve) {
    case TimelineCurve::Ch1Freq: return QColor(30, 90, 200);
    case TimelineCurve::Ch2Freq: return QColor(200, 60, 40);
    case TimelineCurve::Ch1Brite: return QColor(30, 90, 200);
    case TimelineCurve::Ch2Brite: return QColor(200, 60, 40);
    case TimelineCurve::Pitch: return QColor(30, 140, 60);
    }
    return Qt::black;
}

// Top to bottom: the legend row, the lanes, the two-line band, then the axis row. The left margin
// fits the widest of "Brightness", the longest ceiling text and "Sound". The right margin keeps
// half a clock label, so the last tick's label fits.
TimelineLayout LayoutTimeline(const QRectF& area, const QFontMetricsF& metrics) {
    TimelineLayout l;
    const double line = metrics.height();
    l.legend = QRectF(area.left(), area.top(), area.width(), line + kGap);
    double left = area.left() + kGap;
    for (int c = 0; c < kTimelineCurveCount; ++c) {
        // Each legend entry is 22 pixels for its sample line and text offset, plus its name and 3
        // gaps. Entries are placed left to right in curve order.
        const double width = 22 + metrics.horizontalAdvance(CurveName(static_cast<TimelineCurve>(c))) + 3 * kGap;
        l.legendEntries[static_cast<std::size_t>(c)] = QRectF(left, l.legend.top(), width, l.legend.height());
        left += width;
    }
    const double axisLabels = std::max({metrics.horizontalAdvance("Brightness"), metrics.horizontalAdvance("51.1"),
                                        metrics.horizontalAdvance("Sound")});
    const double plotLeft = area.left() + axisLabels + 2 * kGap;
    const double plotRight = area.right() - kGap - metrics.horizontalAdvance("0:00:00") / 2;
    l.axis = QRectF(area.left(), area.bottom() - line - kGap, area.width(), line + kGap);
    const double bandHeight = 2 * line;
    const double bandTop = l.axis.top() - bandHeight;
    l.band = QRectF(QPointF(plotLeft, bandTop), QPointF(plotRight, l.axis.top()));
    // The axis row starts half a clock label left of the plot, so a label centred on the plot's
    // left edge fits.
    l.axis.setLeft(plotLeft - metrics.horizontalAdvance("0:00:00") / 2);
    l.axis.setRight(area.right());
    const double lanesTop = l.legend.bottom() + kGap;
    // The lanes together are never shorter than three text lines, however small the area. They are
    // split 40%, 30% and 30% from the top.
    const double lanesHeight = std::max(3 * line, bandTop - kGap - lanesTop);
    const std::array<double, 3> shares{0.4, 0.3, 0.3};
    double top = lanesTop;
    for (std::size_t i = 0; i < 3; ++i) {
        const double height = lanesHeight * shares[i];
        l.lanes[i] = QRectF(plotLeft, top, plotRight - plotLeft, height);
        top += height;
    }
    // The plot spans the lanes and the band. It is the clip rectangle for everything drawn inside
    // it.
    l.plot = QRectF(QPointF(plotLeft, lanesTop), QPointF(plotRight, l.band.bottom()));
    return l;
}

void PaintTimeline(QPainter& painter, const QRectF& area, const Timeline& timeline, const TimeWindow& window,
                   const TimelineMarks& marks) {
    // The layout is measured with the painter's current font, so the margins match the text drawn
    // in it.
    const TimelineLayout layout = LayoutTimeline(area, QFontMetricsF(painter.font()));
    // Antialiasing is turned on only between save and restore, so the caller's painter comes back
    // as it was given.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    Drawing(painter, layout, timeline, window, marks).draw();
    painter.restore();
}

}  // namespace lumetra

// A timeline as a picture file: PNG, SVG or PDF by the name's extension, replaced as a
// whole only when complete.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

#include "timeline_painter.h"

namespace lumetra {

inline constexpr int kDefaultPictureWidth = 1600;
inline constexpr int kDefaultPictureHeight = 600;

// True for the extensions SaveTimelinePicture knows: png, svg, pdf (any case).
bool IsTimelinePictureName(const QString& path);

// `size` in pixels (a PDF page of that many points). Returns the error's description, empty
// on success.
QString SaveTimelinePicture(const QString& path, const Timeline& timeline, const TimeWindow& window,
                            const TimelineMarks& marks, QSize size, const QFont& font);

}  // namespace lumetra

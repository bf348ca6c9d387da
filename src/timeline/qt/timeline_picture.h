// SPDX-License-Identifier: GPL-3.0-or-later
// A timeline as a picture file: PNG, SVG or PDF by the name's extension, drawn in memory and
// written through the program's one writer, so the file is replaced only by a whole picture.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

#include "timeline_painter.h"

namespace lumetra {

inline constexpr int kDefaultPictureWidth = 1600;
inline constexpr int kDefaultPictureHeight = 600;
inline constexpr int kSmallestPictureWidth = 200;
inline constexpr int kSmallestPictureHeight = 150;
inline constexpr int kLargestPictureSide = 20000;
// A PNG is drawn as an image of 4 bytes a pixel: this many pixels take 100 MB.
inline constexpr qint64 kLargestPicturePixels = 25'000'000;

// True for the extensions SaveTimelinePicture knows: png, svg, pdf (any case).
bool IsTimelinePictureName(const QString& path);

// Why a picture of `size` is not made, empty when it is.
QString PictureSizeProblem(QSize size);

// `size` in pixels (a PDF page of that many points). Returns the error's description, empty
// on success.
QString SaveTimelinePicture(const QString& path, const Timeline& timeline, const TimeWindow& window,
                            const TimelineMarks& marks, QSize size, const QFont& font);

}  // namespace lumetra

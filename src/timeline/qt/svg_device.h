// SVG pictures come from Qt's SVG library, which lives in the timeline add-on and is loaded
// when a picture is first saved as SVG (common/qt/add_on.h).
#pragma once

#include <QPaintDevice>
#include <QRectF>
#include <QSize>
#include <QString>

class QIODevice;

namespace lumetra {

// A paint device that writes what is painted on it to `output` as SVG of `size` pixels
// showing `viewBox`, titled `title`. The caller owns it.
using MakeSvgDeviceFunction = QPaintDevice*(QIODevice* output, QSize size, QRectF viewBox, QString title);
inline constexpr char kMakeSvgDeviceSymbol[] = "lumetra_make_svg_device";
inline constexpr char kSvgAddOn[] = "timeline";

}  // namespace lumetra

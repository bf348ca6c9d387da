// The timeline add-on: SVG output over QSvgGenerator.
#include <QSvgGenerator>

#include "timeline/qt/svg_device.h"

// Exported with C linkage so it can be found by name. The caller owns the returned generator,
// which writes its SVG into output.
extern "C" Q_DECL_EXPORT QPaintDevice* lumetra_make_svg_device(QIODevice* output, QSize size, QRectF viewBox,
                                                              QString title) {
    auto* svg = new QSvgGenerator;
    svg->setOutputDevice(output);
    svg->setSize(size);
    svg->setViewBox(viewBox);
    svg->setTitle(title);
    return svg;
}

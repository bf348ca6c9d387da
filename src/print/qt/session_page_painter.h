// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the printed session table. Printers, PDF files and test images all go through the
// same drawing, so what a test sees is what the printer gets.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <filesystem>
#include <functional>

#include "print/core/print_document.h"
#include "print/core/print_layout.h"

class QFont;
class QPageLayout;
class QPaintDevice;
class QPainter;

namespace lumetra {

// Column widths, line height and text widths of `font` as drawn on `device`.
PrintMetrics MeasurePrintFont(const QFont& font, QPaintDevice* device);

// Paints a page of its own after the table: the painter's origin is the top left of the
// usable area, the rectangle its size.
using PagePainter = std::function<void(QPainter&, const QRectF&)>;

// Draws every page of `doc` in the painter's font. The painter's origin is the top left of
// the usable area and `pageSize` its size; texts are cut at its right edge. `newPage` ends
// a page and starts the next (false stops). `after`, when set, paints one more page.
// Returns the number of pages drawn.
int PaintSessionPages(QPainter& painter, const QSizeF& pageSize, const PrintDocument& doc,
                      const std::function<bool()>& newPage, const PagePainter& after = {});

// Fits the printer's font: searches `font`'s family and style on a device whose usable
// width is `printableWidth`; the largest fitting size is set in `font` and returned; 0 leaves
// `font` as it was.
int FitPrintFont(QFont& font, QPaintDevice* device, double printableWidth);

// The page of a PDF printout: the locale's paper (Letter in North America, A4 elsewhere),
// upright, with half-inch margins.
QPageLayout PdfPageLayout();

// FitPrintFont for a PDF file's page.
int FitPdfFont(QFont& font, const QPageLayout& layout);

// The table as a PDF file, replaced as a whole only when complete. Returns the error's
// description, empty on success; `pages`, when given, gets the number of pages written.
QString SaveSessionPdf(const std::filesystem::path& path, const PrintDocument& doc, const QFont& font,
                       const QPageLayout& layout, int* pages = nullptr, const PagePainter& after = {});

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace lumetra {
namespace {

// "»" (or "«" right to left) in the button text's colour, drawn at whatever size is asked.
class ChevronIconEngine : public QIconEngine {
public:
    // leftwards_ picks the direction of the arrowheads for right-to-left layouts.
    explicit ChevronIconEngine(bool leftwards) : leftwards_(leftwards) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        // Modes other than Disabled, including Selected and Active, use the Active colours.
        const QPalette::ColorGroup group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The stroke width is a tenth of the icon's width, so the chevron looks the same at every
        // size.
        painter->setPen(QPen(QApplication::palette().color(group, QPalette::ButtonText), rect.width() / 10.0));
        // A quarter is trimmed from each side, so the drawing keeps to the middle half of the
        // rect.
        const QRectF box = QRectF(rect).adjusted(rect.width() * 0.25, rect.height() * 0.25,
                                                 -rect.width() * 0.25, -rect.height() * 0.25);
        const double half = box.width() / 2;
        // Two arrowheads, each half the box wide, side by side; tip and back swap places to point
        // left.
        for (double left : {box.left(), box.left() + half}) {
            const double tip = leftwards_ ? left : left + half;
            const double back = leftwards_ ? left + half : left;
            const QPointF stroke[] = {{back, box.top()}, {tip, box.center().y()}, {back, box.bottom()}};
            painter->drawPolyline(stroke, 3);
        }
        painter->restore();
    }
    // Pixmaps are painted fresh on a transparent background through paint(), with nothing cached.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, pixmap.rect(), mode, state);
        return pixmap;
    }
    QIconEngine* clone() const override { return new ChevronIconEngine(leftwards_); }

private:
    bool leftwards_;
};

}  // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    // Every other icon comes from the base style unchanged.
    if (icon != SP_ToolBarHorizontalExtensionButton) return QProxyStyle::standardIcon(icon, option, widget);
    // With no widget, the application's layout direction decides which way the chevron points.
    const bool rightToLeft = (widget ? widget->layoutDirection() : QApplication::layoutDirection()) == Qt::RightToLeft;
    return QIcon(new ChevronIconEngine(rightToLeft));
}

}  // namespace lumetra

#include "overlay_panel.h"

#include <QEvent>
#include <algorithm>

namespace lumetra {

OverlayPanel::OverlayPanel(QWidget* parent) : QFrame(parent) {
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    if (parent) parent->installEventFilter(this);
}

void OverlayPanel::showOver(QPoint at) {
    wanted_ = at;
    filling_ = false;
    present();
}

void OverlayPanel::showFilling() {
    filling_ = true;
    present();
}

void OverlayPanel::present() {
    show();
    raise();
    fit();
}

bool OverlayPanel::event(QEvent* event) {
    const bool done = QFrame::event(event);
    if (event->type() == QEvent::LayoutRequest && isVisible()) fit();
    return done;
}

bool OverlayPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible() && filling_) fit();
    return QFrame::eventFilter(watched, event);
}

void OverlayPanel::fit() {
    QWidget* area = parentWidget();
    if (!area) return;
    const QSize need = filling_ ? minimumSizeHint() : sizeHint().expandedTo(minimumSizeHint());
    growWindowBy({std::max(0, need.width() - area->width()), std::max(0, need.height() - area->height())});
    if (filling_) {
        setGeometry(area->rect());
        return;
    }
    resize(need);
    move(std::clamp(wanted_.x(), 0, std::max(0, area->width() - width())),
         std::clamp(wanted_.y(), 0, std::max(0, area->height() - height())));
}

// The parent grows with the window, being laid out in it.
void OverlayPanel::growWindowBy(QSize lack) {
    if (lack.width() <= 0 && lack.height() <= 0) return;
    QWidget* top = window();
    const QSize grown = top->size() + lack.expandedTo({0, 0});
    if (top->minimumWidth() == top->maximumWidth()) top->setFixedWidth(grown.width());
    top->resize(grown);
}

}  // namespace lumetra

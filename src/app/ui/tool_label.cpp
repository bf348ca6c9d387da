#include "tool_label.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "common/qt/indexed_name.h"

namespace lumetra {

ToolLabel::ToolLabel(int index, const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setObjectName(Indexed("lblFakeToolBar", index));
    // Captions are plain words; the label then measures them with the font's metrics instead
    // of laying each out as a text document.
    setTextFormat(Qt::PlainText);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setMargin(2);
    setFocusPolicy(Qt::TabFocus);  // reachable with the keyboard; Space or Enter runs it
    setBackgroundRole(QPalette::Button);
}

void ToolLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled()) {
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Base);
    }
}

void ToolLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(false);
    if (isEnabled() && rect().contains(event->position().toPoint())) emit clicked();
}

void ToolLabel::keyPressEvent(QKeyEvent* event) {
    if (isEnabled() && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                        event->key() == Qt::Key_Enter))
        emit clicked();
    else
        QLabel::keyPressEvent(event);
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// What a person sees wrong in a window without reading its code: a caption (or a name in
// a list) cut by its control, two visible sibling controls on top of each other, or a control that lies
// outside its window. Walks every visible widget under a top-level window. A frame that
// opens over the window's panels (an OverlayPanel) may cover them; it must fit too.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

namespace lumetra::test {

namespace layout_detail {

// Our own controls carry the names tests and users know them by; Qt's internal parts
// (scroll bars, viewports) are named "qt_…" or not at all and are laid out by Qt.
inline bool IsNamedControl(const QWidget* widget) {
    const QString name = widget->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

inline QString Describe(const QWidget* widget) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) text = button->text();
    else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) text = group->title();
    QString path = widget->objectName();
    for (const QWidget* up = widget->parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (IsNamedControl(up)) path = up->objectName() + '/' + path;
    return text.isEmpty() ? path : QStringLiteral("%1 \"%2\"").arg(path, text);
}

// Whether the control's caption needs more room than it has.
inline bool CaptionIsCut(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty() || !label->pixmap().isNull()) return false;
        if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text())) return false;
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                          -label->margin(), -label->margin());
        const QFontMetrics metrics(label->font());
        if (label->wordWrap()) return label->heightForWidth(label->width()) > label->height();
        const QSize need = metrics.size(0, label->text());
        return need.width() > room.width() || metrics.height() > room.height() + 1;
    }
    if (qobject_cast<const QPushButton*>(widget) || qobject_cast<const QCheckBox*>(widget) ||
        qobject_cast<const QRadioButton*>(widget)) {
        const auto* button = static_cast<const QAbstractButton*>(widget);
        if (button->text().isEmpty()) return false;
        // The style's own measure of text, indicator and margins, less the padding Qt keeps
        // around push buttons beyond what their text needs.
        const QSize need = button->minimumSizeHint();
        return need.width() > button->width() || QFontMetrics(button->font()).height() > button->height();
    }
    // A list of names shows each name whole.
    if (const auto* list = qobject_cast<const QListWidget*>(widget))
        return list->count() > 0 && list->sizeHintForColumn(0) > list->viewport()->width();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        if (group->title().isEmpty()) return false;
        return QFontMetrics(group->font()).horizontalAdvance(group->title()) + 8 > group->width();
    }
    return false;
}

}  // namespace layout_detail

// One line per fault, empty when the window reads well.
inline QStringList LayoutFaults(const QWidget* window) {
    using namespace layout_detail;
    QStringList faults;
    const QRect windowRect = window->rect();
    QList<const QWidget*> pending{window};
    while (!pending.isEmpty()) {
        const QWidget* parent = pending.takeFirst();
        QList<const QWidget*> shown;
        for (const QObject* object : parent->children()) {
            const auto* child = qobject_cast<const QWidget*>(object);
            if (!child || child->isWindow() || !child->isVisible()) continue;
            pending.append(child);
            if (!IsNamedControl(child)) continue;
            shown.append(child);
            if (CaptionIsCut(child)) faults << QStringLiteral("cut caption: %1").arg(Describe(child));
            const QRect inWindow(child->mapTo(window, QPoint(0, 0)), child->size());
            if (!windowRect.contains(inWindow))
                faults << QStringLiteral("outside its window: %1").arg(Describe(child));
        }
        // Later siblings stand above earlier ones; a frame that opens over the window's
        // panels covers them on purpose.
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j)
                if (!shown[j]->inherits("lumetra::OverlayPanel") && shown[i]->geometry().intersects(shown[j]->geometry()))
                    faults << QStringLiteral("overlap: %1 and %2").arg(Describe(shown[i]), Describe(shown[j]));
    }
    return faults;
}

}  // namespace lumetra::test

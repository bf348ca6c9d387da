// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline_panel_accessible.h"

#include "timeline_panel.h"

namespace lumetra {

TimelinePanelAccessible::TimelinePanelAccessible(TimelinePanel* panel) : QAccessibleWidget(panel, QAccessible::Chart) {}

QAccessibleInterface* TimelinePanelAccessible::create(const QString& className, QObject* object) {
    auto* panel = qobject_cast<TimelinePanel*>(object);
    // The exact class name is required, so a subclass of TimelinePanel gets the plain widget
    // interface even though qobject_cast accepts it.
    if (!panel || className != QLatin1String(TimelinePanel::staticMetaObject.className())) return nullptr;
    return new TimelinePanelAccessible(panel);
}

TimelinePanel* TimelinePanelAccessible::panel() const { return static_cast<TimelinePanel*>(widget()); }

QString TimelinePanelAccessible::text(QAccessible::Text t) const {
    // A name set on the panel takes over every text; without one, only Name and Description are
    // answered here.
    if (!panel()->accessibleName().isEmpty() || (t != QAccessible::Name && t != QAccessible::Description))
        return QAccessibleWidget::text(t);
    if (t == QAccessible::Name) return QStringLiteral("Timeline");
    const TimelineMarks& marks = panel()->marks();
    QStringList parts;
    // A mark of 0 or less means nothing is current or selected; with neither, the description is
    // empty.
    if (marks.current > 0) parts << QStringLiteral("Current segment %1").arg(marks.current);
    if (marks.selectedFirst > 0)
        parts << QStringLiteral("segments %1 to %2 selected").arg(marks.selectedFirst).arg(marks.selectedLast);
    return parts.join(QStringLiteral(", "));
}

}  // namespace lumetra

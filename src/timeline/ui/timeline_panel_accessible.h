// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology sees of the TimelinePanel: a chart named "Timeline" whose
// description says which segment is current and which range is selected.
#pragma once

#include <QAccessibleWidget>

namespace lumetra {

class TimelinePanel;

class TimelinePanelAccessible : public QAccessibleWidget {
public:
    explicit TimelinePanelAccessible(TimelinePanel* panel);

    // The accessibility factory for TimelinePanel; every other class is left to the others.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QString text(QAccessible::Text t) const override;

private:
    TimelinePanel* panel() const;
};

}  // namespace lumetra

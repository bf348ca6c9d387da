// Commands of the main window are menu actions or tool labels; both are switched alike.
#pragma once

#include <QAction>
#include <QWidget>

namespace lumetra {

inline void SetEnabled(QObject* command, bool enable) {
    if (auto* action = qobject_cast<QAction*>(command)) action->setEnabled(enable);
    if (auto* widget = qobject_cast<QWidget*>(command)) widget->setEnabled(enable);
}

}  // namespace lumetra

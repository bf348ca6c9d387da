// SPDX-License-Identifier: GPL-3.0-or-later
// The application object of the editor: a file failure that escapes an event handler (a
// session file another program truncated, read while the table paints) must not end the
// program. It is caught where Qt hands out every event and passed on as a signal, queued,
// so the window deals with it outside the handler that failed: it closes the session, or
// for a session file another program replaced, asks which version to keep.
#pragma once

#include <QApplication>

namespace lumetra {

class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;

signals:
    // The system's description of the failure.
    void fileFailed(const QString& what);
    // A write found the session file replaced or changed by another program.
    void sessionFileChanged();
};

}  // namespace lumetra

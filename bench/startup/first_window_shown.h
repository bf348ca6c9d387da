// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up probes: the moment a program's first window is exposed, measured from outside.
// The probe prints "shown" once the event loop has run past that exposure (so work queued
// by start-up, such as opening a session, is done) and ends the process at once: teardown
// is not part of what the runner times, and the peak memory has been reached by then.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace lumetra {

class FirstWindowShown : public QObject {
public:
    explicit FirstWindowShown(QObject* parent = nullptr) : QObject(parent) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                QCoreApplication::instance()->removeEventFilter(this);
                QTimer::singleShot(0, [] {
                    std::fputs("shown\n", stdout);
                    std::fflush(stdout);
                    std::_Exit(0);
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace lumetra

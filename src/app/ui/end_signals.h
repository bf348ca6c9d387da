// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM and SIGHUP (a logout, a shutdown, `kill`) end the editor as closing its window
// does, not in the middle of whatever it was doing. The signal only writes its number into a
// pipe; the event loop reads it there and passes it on as a Qt signal.
#pragma once

#include <QObject>
#include <csignal>

class QSocketNotifier;

namespace lumetra {

class EndSignals : public QObject {
    Q_OBJECT
public:
    // Catches SIGTERM and SIGHUP while it lives; the handlers before it come back after.
    // One at a time: the handler can only reach one pipe.
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

signals:
    void received(int signalNumber);

private:
    void readPipe();

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    struct sigaction previousTerm_ {};
    struct sigaction previousHangUp_ {};
};

}  // namespace lumetra

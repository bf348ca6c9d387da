// SPDX-License-Identifier: GPL-3.0-or-later
// One memory upload over the open port, as a job that never waits: each tick of the link it
// queues as many of its messages as the transmit queue has room for, and it ends once the
// last of them has left on the line. It reports how far it got, and that it is done or why
// it failed, by signals, exactly once.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

#include "devicelink/core/device_message.h"

namespace lumetra {

class DeviceLink;

class UploadJob : public QObject {
    Q_OBJECT
public:
    enum class Failure {
        Cancelled,  // cancel(), or the port was closed under it
        DeviceGone,
        TimedOut,   // the device stopped reading the line
    };
    Q_ENUM(Failure)

    // The progress bar names the upload "Uploading <itemName> Data.".
    UploadJob(DeviceLink& link, std::vector<MessageBytes> messages, QString itemName,
              QObject* parent = nullptr);
    ~UploadJob() override;

    // Begins behind whatever the link has queued. The link runs one upload at a time: while
    // another runs, or with the port closed, the job fails as cancelled at once.
    void start();
    // Nothing more of the upload is sent: what of it is still queued is dropped, as on any
    // failure. Nothing when the job has ended.
    void cancel();

    bool running() const { return state_ == State::Running; }
    // Messages handed to the link so far.
    int pushed() const { return next_; }
    int total() const { return int(messages_.size()); }

signals:
    // `sent` of `total` messages have left the queue.
    void progressed(int sent, int total);
    void done();
    void failed(UploadJob::Failure why);

private:
    friend class DeviceLink;
    // The link's share of a tick: queues what fits and sees whether the job is done.
    void advance();
    void fail(Failure why);

    enum class State { Waiting, Running, Ended };
    void end();

    QPointer<DeviceLink> link_;  // the link may go first when the program ends
    std::vector<MessageBytes> messages_;
    QString itemName_;
    State state_ = State::Waiting;
    int next_ = 0;
    int lastSent_ = -1;
};

}  // namespace lumetra

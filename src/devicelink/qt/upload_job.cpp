// SPDX-License-Identifier: GPL-3.0-or-later
#include "upload_job.h"

#include <algorithm>

#include "device_link.h"

namespace lumetra {

UploadJob::UploadJob(DeviceLink& link, std::vector<MessageBytes> messages, QString itemName,
                     QObject* parent)
    : QObject(parent), link_(&link), messages_(std::move(messages)), itemName_(std::move(itemName)) {}

UploadJob::~UploadJob() {
    // Gone without a word: whoever deletes a running job no longer listens for it.
    if (running()) end();
}

void UploadJob::start() {
    if (state_ != State::Waiting) return;
    state_ = State::Running;
    if (!link_ || !link_->isOpen() || !link_->beginUpload(this)) {
        state_ = State::Ended;
        emit failed(Failure::Cancelled);
        return;
    }
    connect(link_, &DeviceLink::writeTimedOut, this, [this] { fail(Failure::TimedOut); });
    link_->tickState().upload.start(total(), itemName_.toStdString());
    advance();
}

void UploadJob::cancel() { fail(Failure::Cancelled); }

void UploadJob::advance() {
    if (!running() || !link_) return;
    if (!link_->isOpen()) {
        fail(Failure::Cancelled);
        return;
    }
    UploadProgress& progress = link_->tickState().upload;
    while (next_ < total() && link_->hasRoom()) {
        link_->queueMessage(messages_[std::size_t(next_++)]);
        progress.notePushed();
    }
    const int sent = std::max(0, next_ - link_->queueCount());
    if (sent != lastSent_) {
        lastSent_ = sent;
        emit progressed(sent, total());
    }
    // Done means on the line: the last message may still wait in the pump or in the port.
    if (next_ == total() && link_->sentEverything()) {
        end();
        emit done();
    }
}

void UploadJob::fail(Failure why) {
    if (!running()) return;
    // What is still queued of the upload never leaves; the port stays as it is.
    if (link_ && link_->isOpen()) link_->discardUnsent();
    end();
    emit failed(why);
}

void UploadJob::end() {
    state_ = State::Ended;
    if (!link_) return;
    disconnect(link_, nullptr, this, nullptr);
    link_->tickState().upload.active = false;
    link_->endUpload(this);
}

}  // namespace lumetra

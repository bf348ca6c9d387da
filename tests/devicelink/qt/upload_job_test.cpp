// SPDX-License-Identifier: GPL-3.0-or-later
// An upload as a job over the in-memory port: it queues as the transmit queue has room, never
// waiting, sends exactly the messages it was given, and ends once, done or failed.
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "devicelink/core/tick_duties.h"
#include "devicelink/qt/device_link.h"
#include "devicelink/qt/upload_job.h"
#include "support/fake_serial_port.h"

namespace lumetra {
namespace {

// Concatenates the first `count` framed messages into one byte array, the form in which the fake
// port records what went out, so a whole upload or any prefix of it can be compared byte for byte;
// `count` must not exceed `messages.size()`.
QByteArray Bytes(const std::vector<MessageBytes>& messages, std::size_t count) {
    QByteArray bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes += QByteArray(reinterpret_cast<const char*>(messages[i].data()), qsizetype(messages[i].size()));
    return bytes;
}

std::vector<MessageBytes> NumberedMessages(int count) {
    std::vector<MessageBytes> messages;
    for (int i = 0; i < count; ++i) {
        // Each message carries its own index as two bytes, high then low (index 300 gives 0x01,
        // 0x2C), so every message differs and a dropped, repeated or reordered message changes the
        // byte stream.
        const std::uint8_t data[2] = {std::uint8_t(i >> 8), std::uint8_t(i)};
        messages.push_back(FrameMessage(kUploadArea, kCmdSetAddress, data));
    }
    return messages;
}

// The main tick with the link's duties and the progress the window would show.
class JobTicks : public TickDuties {
public:
    // This object is handed to RunTick as its TickDuties on every 1 ms timeout, standing in for
    // the window's main tick, so the link only makes progress while the event loop runs.
    explicit JobTicks(DeviceLink& link) : link_(link) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { RunTick(link_.tickState(), *this, 10); });
        timer_.start(1);
    }
    int queueCount() const override { return link_.queueCount(); }
    void showUploadProgress(const UploadProgressView& view) override {
        // Only visible progress is recorded, which lets the first test check that the shown values
        // never fall and end at 100.
        if (view.visible) shown.push_back(view.value);
    }
    void pump() override { link_.tick(); }

    std::vector<int> shown;

private:
    DeviceLink& link_;
    QTimer timer_;
};

// Runs until the job has ended and a few ticks more, so a second report would show.
void RunOut(const UploadJob& upload) {
    // qWaitFor keeps the event loop turning, so the tick timer goes on firing while waiting; the
    // 20 s limit makes a stuck upload fail the test instead of hanging it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !upload.running(); }, 20000));
    QTest::qWait(50);
}

// An upload of 250 messages over an open port, and what it reports.
struct Upload {
    // The port is opened before any test body runs, because a job started on a closed link fails
    // at once (see the last part of the one-at-a-time test).
    Upload() { link.openPort(); }

    FakeSerialPort* port = new FakeSerialPort;
    // Member order matters: the port exists before the link, the link and messages before the job,
    // and the job before the spies, since each initializer uses the ones above it.
    DeviceLink link{port, [] { return QStringLiteral("fake0"); }};
    const std::vector<MessageBytes> messages = NumberedMessages(250);
    UploadJob job{link, messages, QStringLiteral("Album")};
    // The spies are connected before any start, so a signal emitted synchronously inside start()
    // is still counted.
    QSignalSpy done{&job, &UploadJob::done};
    QSignalSpy failed{&job, &UploadJob::failed};
    QSignalSpy progressed{&job, &UploadJob::progressed};
};

// The fixture inherits Upload so test bodies use its members directly; the early-ending test
// builds a fresh Upload per case instead.
class UploadJobTest : public ::testing::Test, public Upload {};

TEST_F(UploadJobTest, QueuesWhatFitsAtOnceSendsEveryMessageInOrderAndIsDoneOnce) {
    JobTicks ticks(link);
    job.start();
    // Starting returns at once, with the queue as full as it gets.
    EXPECT_TRUE(job.running());
    // start() has already pushed exactly one queue's worth, so the remaining messages can only go
    // out on later ticks.
    EXPECT_EQ(job.pushed(), TransmitQueue::kCapacity);
    EXPECT_EQ(link.queueCount(), TransmitQueue::kCapacity);
    RunOut(job);
    EXPECT_EQ(done.size(), 1);
    EXPECT_TRUE(failed.isEmpty());
    EXPECT_EQ(port->sent(), Bytes(messages, messages.size()));
    // The last progressed signal carries two arguments, both equal to the 250 messages of the job.
    EXPECT_EQ(progressed.last(), (QVariantList{250, 250}));
    ASSERT_FALSE(ticks.shown.empty());
    EXPECT_TRUE(std::is_sorted(ticks.shown.begin(), ticks.shown.end()));
    EXPECT_EQ(ticks.shown.back(), 100);
    // Once done, the link no longer marks an upload active and the port stays open.
    EXPECT_FALSE(link.tickState().upload.active);
    EXPECT_TRUE(link.isOpen());
}

TEST_F(UploadJobTest, EachWayOfEndingEarlyIsReportedOnceAndSendsNothingMore) {
    using Failure = UploadJob::Failure;
    struct Case {
        const char* name;
        // `stop` ends the upload one way; `why` is the failure it must report and `portOpenAfter`
        // whether the port is still open afterwards.
        std::function<void(Upload&)> stop;
        Failure why;
        bool portOpenAfter;
    };
    const Case cases[] = {
        {"cancel", [](Upload& t) { t.job.cancel(); }, Failure::Cancelled, true},
        {"progress box's Cancel", [](Upload& t) { t.link.cancelUpload(); }, Failure::Cancelled, true},
        {"port closed", [](Upload& t) { t.link.closePort(); }, Failure::Cancelled, false},
        {"port closed now", [](Upload& t) { t.link.closePortNow(); }, Failure::Cancelled, false},
        {"device gone", [](Upload& t) { t.port->injectError(SerialPortError::DeviceGone); },
         Failure::DeviceGone, false},
        {"line stopped", [](Upload& t) {
             // Holding back the port's output while the write timeout is 1 ms makes the link give
             // up on writing, which must surface as TimedOut with the port still open.
             t.port->setHoldBack(true);
             t.link.setWriteTimeout(std::chrono::milliseconds(1));
         }, Failure::TimedOut, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Upload per case keeps one case's port, link and spies from affecting the next.
        Upload t;
        JobTicks ticks(t.link);
        t.job.start();
        // Waiting until more than 100 bytes have gone out makes each way of ending happen in the
        // middle of the upload.
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.port->sent().size() > 100; }, 10000));
        c.stop(t);
        RunOut(t.job);
        t.job.cancel();  // ended already: nothing more
        ASSERT_EQ(t.failed.size(), 1);
        EXPECT_EQ(t.failed[0][0].value<Failure>(), c.why);
        EXPECT_TRUE(t.done.isEmpty());
        EXPECT_FALSE(t.link.tickState().upload.active);
        // What left is the upload's beginning; after the end nothing more of it follows.
        const QByteArray sent = t.port->sent();
        // The bytes sent are a strict prefix of the full upload: less than all of it, and nothing
        // out of order.
        EXPECT_LT(sent.size(), Bytes(t.messages, t.messages.size()).size());
        EXPECT_TRUE(Bytes(t.messages, t.messages.size()).startsWith(sent));
        // Releasing the hold-back and waiting shows that no queued message leaks out after the
        // end, even in the case whose bytes were held.
        t.port->setHoldBack(false);
        QTest::qWait(50);
        EXPECT_EQ(t.port->sent(), sent);
        // Closing may settle asynchronously, so the port's expected state is waited for rather
        // than checked at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return t.link.isOpen() == c.portOpenAfter; }, 5000));
    }
}

TEST_F(UploadJobTest, OneUploadRunsAtATimeAndNoneStartsOnAClosedPort) {
    JobTicks ticks(link);
    job.start();
    UploadJob second(link, NumberedMessages(3), QStringLiteral("Second"));
    QSignalSpy secondFailed(&second, &UploadJob::failed);
    // The first job is still running, so the second start fails synchronously with Cancelled and
    // never runs.
    second.start();
    ASSERT_EQ(secondFailed.size(), 1);
    EXPECT_EQ(secondFailed[0][0].value<UploadJob::Failure>(), UploadJob::Failure::Cancelled);
    EXPECT_FALSE(second.running());
    RunOut(job);
    EXPECT_EQ(done.size(), 1);
    // The refused second job left the first job's stream untouched.
    EXPECT_EQ(port->sent(), Bytes(messages, messages.size()));

    link.closePortNow();
    UploadJob closed(link, NumberedMessages(3), QStringLiteral("Closed"));
    QSignalSpy closedFailed(&closed, &UploadJob::failed);
    // On a closed port start fails at once, before any tick.
    closed.start();
    EXPECT_EQ(closedFailed.size(), 1);
}

TEST_F(UploadJobTest, AJobDeletedWhileRunningLeavesTheLinkFreeForTheNext) {
    JobTicks ticks(link);
    auto* first = new UploadJob(link, NumberedMessages(150), QStringLiteral("First"));
    first->start();
    // Deleting the running job must clear the link's upload state at once; otherwise the next
    // start would be refused as the second job above was.
    delete first;
    EXPECT_FALSE(link.tickState().upload.active);
    job.start();
    EXPECT_TRUE(job.running());
    RunOut(job);
    EXPECT_EQ(done.size(), 1);
}

}  // namespace
}  // namespace lumetra

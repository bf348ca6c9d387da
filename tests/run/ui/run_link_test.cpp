// SPDX-License-Identifier: GPL-3.0-or-later
// A run over the device link: the tick's duties step the run and pump the queue into the
// in-memory port, on a clock that moves an eighth of a second per tick, and the test notes
// the tick on which each message reaches the line.
#include <gtest/gtest.h>

#include "devicelink/core/live_messages.h"
#include "run/core/run_plan.h"
#include "run/core/run_state.h"
#include "devicelink/qt/device_link.h"
#include "session/core/segment_coding.h"
#include "support/fake_serial_port.h"

namespace lumetra {
namespace {

constexpr double kTickSeconds = 0.125;  // exact in binary: a second is exactly 8 ticks

struct LineMessage {
    int tick;
    QByteArray bytes;
};

QByteArray Bytes(const MessageBytes& message) {
    return QByteArray(reinterpret_cast<const char*>(message.data()), qsizetype(message.size()));
}

SegmentRecord Timed(const char* segTime) {
    SegmentRecord r = DefaultSegment('.');
    r.setSegTime(segTime);
    PackSegmentBytes(r);
    return r;
}

SegmentRecord Supplemental() {
    SegmentRecord r;
    r.KindFlags = static_cast<std::uint8_t>(SegmentKind::Supplemental);
    r.setSegTime("SpclSeg");
    return r;
}

class RunLinkTest : public ::testing::Test, public TickDuties {
protected:
    // The real-time view holds the port open before any run starts.
    RunLinkTest() {
        link.setLinkSpeed(kLiveLinkSpeed);
        link.openPort();
        tickTimer(3);
        onLine.clear();
        ticks = 0;
    }
    void runSegmentsTick() override {
        for (const MessageBytes& message : run.tick(now, repeat)) link.queueMessage(message);
    }
    int queueCount() const override { return link.queueCount(); }
    void pump() override {
        const qsizetype before = port->sent().size();
        link.tick();
        if (port->sent().size() != before) onLine.push_back({ticks, port->sent().mid(before)});
    }
    void tickTimer(int n) {
        for (int i = 0; i < n; ++i, ++ticks, now += kTickSeconds)
            RunTick(link.tickState(), *this, 10);
    }

    FakeSerialPort* port = new FakeSerialPort;
    DeviceLink link{port, [] { return QStringLiteral("fake0"); }};
    SegmentRun run{link.tickState().run};
    RepeatSettings repeat{.noRepeat = false, .delay = 3};
    double now = 1000.0;
    int ticks = 0;
    std::vector<LineMessage> onLine;
};

TEST_F(RunLinkTest, EachRecordPlaysItsDeviceTimeOrOneTickTheFirstOfEveryPassToo) {
    const std::vector<SegmentRecord> session{Timed("0:01.0"), Supplemental(), Timed("0:02.0")};
    const std::vector<SegmentRecord> planned = PlanSegmentRange(session, 1, 3);
    run.start(planned);
    tickTimer(360);

    const QByteArray endLive = Bytes(EndLiveControlMessage());
    const QByteArray first = Bytes(RunSegmentMessage(planned[0].deviceCode(), true));
    const QByteArray special = Bytes(RunSegmentMessage(planned[1].deviceCode(), false));
    const QByteArray last = Bytes(RunSegmentMessage(planned[2].deviceCode(), false));
    const std::vector<QByteArray> pass{first, special, last, endLive};
    ASSERT_EQ(onLine.size(), 2 * pass.size());
    std::vector<int> at;
    for (std::size_t i = 0; i < onLine.size(); ++i) {
        EXPECT_EQ(onLine[i].bytes, pass[i % pass.size()]) << i;
        at.push_back(onLine[i].tick);
    }
    // The one-second segment plays for 8 ticks and is found over on the 8th, so the
    // supplemental record goes on the 9th; that one is over at once and the two-second
    // segment follows on the next tick; 16 ticks later plus one the pass ends. The next pass
    // starts 300 ticks of repeat delay and one tick after that.
    EXPECT_EQ(at, (std::vector<int>{0, 9, 10, 27, 329, 338, 339, 356}));
}

}  // namespace
}  // namespace lumetra

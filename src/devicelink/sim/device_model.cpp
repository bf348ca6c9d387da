// SPDX-License-Identifier: GPL-3.0-or-later
#include "device_model.h"

#include <algorithm>

#include "devicelink/core/live_messages.h"
#include "devicelink/core/message_description.h"
#include "devicelink/core/segment_values.h"
#include "devicelink/core/sensor_frame.h"
#include "session/core/segment_coding.h"

namespace lumetra {
namespace {

// A message exactly header-sized passes with no check at all. One that starts with a sensor or
// alternate frame header passes only if it is exactly one frame long and decodes as that kind of
// frame. Every other message is judged by its checksum.
bool ChecksumHolds(const MessageBytes& m) {
    if (m.size() == kHeaderSize) return true;  // Open carries none
    if (HasSensorFrameHeader(m) || HasAltFrameHeader(m)) {
        SensorFrame frame{};
        // A frame-headed message of any other length fails here, before it is copied into the
        // fixed-size frame.
        if (m.size() != frame.size()) return false;
        std::copy(m.begin(), m.end(), frame.begin());
        return (HasAltFrameHeader(m) ? DecodeAltFrame(frame) : DecodeSensorFrame(frame))
            .has_value();
    }
    return HasValidChecksum(m);
}

// Straight-line blend: Between(100, 200, 0.25) = 100 + 100 × 0.25 = 125; fraction 0 gives start, 1
// gives finish.
double Between(int start, int finish, double fraction) {
    return start + (finish - start) * fraction;
}

// Frequencies are kept in tenths of a hertz, so the blend is divided by ten. For example, start
// 105, finish 205 at fraction 0.5 gives 155 tenths, which is 15.5 Hz. Brightness is blended as it
// stands.
ChannelLevel LevelAt(const ChannelEnds& c, double fraction) {
    return {Between(c.startTenthsHz, c.finishTenthsHz, fraction) / 10.0,
            Between(c.startBrightness, c.finishBrightness, fraction)};
}

// Wraps the bare device code in a record so the record's own decoders can read it.
SegmentRecord RecordOf(const DeviceCode& code) {
    SegmentRecord record;
    record.setDeviceCode(code);
    return record;
}

}  // namespace

// The stream keeps a partial message between calls, so a message split across two reads completes
// on the second. Each whole message is described, counted and kept in history. Only one whose
// checksum holds changes the device.
std::vector<ReceivedMessage> DeviceModel::receive(std::span<const std::uint8_t> bytes,
                                                  SimTime now) {
    stream_.push(bytes);
    std::vector<ReceivedMessage> completed;
    while (auto message = stream_.next()) {
        ReceivedMessage received{now, *message, ChecksumHolds(*message), DescribeMessage(*message)};
        ++received_;
        if (received.checksumOk) {
            act(*message, now);
        } else {
            ++badChecksums_;  // the device ignores a message whose sum does not hold
        }
        history_.push_back(received);
        // History keeps at most historySize_ entries, dropping the oldest; with a size of 0 it
        // stays empty.
        if (history_.size() > historySize_) history_.pop_front();
        completed.push_back(std::move(received));
    }
    return completed;
}

// Reads bytes 1 and 2 as area and command, so each message reaching here has at least three bytes.
void DeviceModel::act(const MessageBytes& m, SimTime now) {
    const std::uint8_t area = m[1];
    const std::uint8_t command = m[2];
    // Only a live-area segment command of exactly header + device code + checksum length counts as
    // a segment. A segment command of any other length falls through to memory_.apply.
    const bool segment = area == kLiveArea &&
                         (command == kCmdRealtimeSegment || command == kCmdRunSegment) &&
                         m.size() == kHeaderSize + kDeviceCodeSize + kChecksumSize;
    if (segment) {
        Playing next;
        std::copy_n(m.begin() + kHeaderSize, kDeviceCodeSize, next.code.begin());
        next.started = now;
        next.live = command == kCmdRealtimeSegment;
        if (!next.live) {
            // A run-marked segment opens a new pass. The pass count rises and the position
            // restarts, so this segment gets position 1. Positions 1, 2, 3 followed by a marked
            // segment give pass + 1 at position 1.
            if (next.code[9] & kRunMarkBit) {
                ++pass_;
                position_ = 0;
            }
            next.position = ++position_;
            // DeviceTenths is in tenths of a second, so 25 tenths become 2500 ms. Live segments
            // keep duration 0.
            next.duration = std::chrono::milliseconds(100 * DeviceTenths(RecordOf(next.code)));
        }
        // A new segment replaces whatever was playing and restarts the clock at `now`.
        playing_ = next;
    } else if (area == kLiveArea && command == kCmdEndLiveControl) {
        // After this, showAt returns nothing and segmentOver is false until the next segment.
        playing_.reset();
    } else {
        // Every other message goes to memory, including live-area commands that are not segments.
        memory_.apply(m);
    }
}

// A live segment is never over; a run segment of duration 0 is over at once.
bool DeviceModel::segmentOver(SimTime now) const {
    return playing_ && !playing_->live && now - playing_->started >= playing_->duration;
}

std::optional<DeviceShow> DeviceModel::showAt(SimTime now) const {
    if (!playing_) return std::nullopt;
    const SegmentRecord record = RecordOf(playing_->code);
    const SegmentEnds ends = DecodeSegmentEnds(record);
    DeviceShow show;
    show.live = playing_->live;
    // Live segments report pass 0, since they belong to no run.
    show.pass = playing_->live ? 0 : pass_;
    show.position = playing_->position;
    show.kind = record.kind();
    show.duration = playing_->duration;
    // A `now` before the start counts as 0 elapsed and one past the end as the whole duration, so
    // `left` is never negative and the fraction stays within 0 to 1.
    const SimTime elapsed = std::clamp(now - playing_->started, SimTime{0}, playing_->duration);
    show.left = playing_->duration - elapsed;
    // A segment ramps from its start to its finish values over its duration; one that has
    // played out holds its finish values.
    const double fraction =
        playing_->duration.count() > 0
            ? static_cast<double>(elapsed.count()) / static_cast<double>(playing_->duration.count())
            : (playing_->live ? 0.0 : 1.0);
    // For example, 1 s into a 4 s segment gives fraction 0.25 for both channels and the pitch.
    show.ch1 = LevelAt(ends.ch1, fraction);
    show.ch2 = LevelAt(ends.ch2, fraction);
    show.pitchHz = Between(ends.pitchStartHz, ends.pitchFinishHz, fraction);
    show.soundTable = SoundTableNumber(record);
    show.flags = SegmentFlagNames(record);
    show.code = playing_->code;
    return show;
}

}  // namespace lumetra

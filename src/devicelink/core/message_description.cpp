// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_description.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "device_message.h"
#include "segment_values.h"
#include "sensor_frame.h"
#include "session/core/segment_record.h"

namespace lumetra {
namespace {

// Upper-case two-digit hex with one space between bytes; empty input gives an empty string.
std::string HexText(std::span<const std::uint8_t> bytes) {
    std::string text;
    char two[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(two, sizeof two, "%02X", b);
        if (!text.empty()) text += ' ';
        text += two;
    }
    return text;
}

std::string TenthsText(long tenths) {
    // For example, 125 tenths gives 12.5.
    return std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10);
}

// "m:ss.t" as the session table shows durations.
std::string DurationText(long tenths) {
    char text[24];
    // For 1234 tenths: 1234 / 600 = 2 minutes, 123 % 60 = 3 seconds and 4 tenths, so the text is
    // 2:03.4.
    std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

// The open command is named whatever the area. Any area other than the upload area is read as the
// live area, so a live command byte in some other area gets a name here, only for MessageLength to
// refuse it in DescribeMessage.
const char* CommandName(std::uint8_t area, std::uint8_t command) {
    if (command == kCmdUploadOpen) return "upload open";
    if (area == kUploadArea) {
        switch (command) {
        case kCmdSetAddress: return "upload set address";
        case kCmdDataBlock: return "upload data block";
        case kCmdFinish: return "upload finish";
        case kCmdErase: return "firmware erase";
        }
        return nullptr;
    }
    switch (command) {
    case kCmdEndLiveControl: return "end of live control";
    case kCmdRealtimeSegment: return "real-time segment";
    case kCmdRunSegment: return "run segment";
    case kCmdBiofeedbackFirstHalf: return "biofeedback parameters 0-11";
    case kCmdBiofeedbackApply: return "biofeedback parameters 12-23, apply";
    case kCmdBiofeedbackKeepDefault: return "biofeedback parameters 12-23, keep as default";
    case kCmdSupplementalApply: return "supplemental parameters, apply";
    case kCmdSupplementalKeepDefault: return "supplemental parameters, keep as default";
    case kCmdPcModeSetAddress: return "PC-mode upload set address";
    case kCmdPcModeDataBlock: return "PC-mode upload data block";
    case kCmdPcModeFinish: return "PC-mode upload finish";
    }
    return nullptr;
}

// The 12 segment bytes in editor units.
void DescribeSegment(std::ostringstream& out, const DeviceCode& code) {
    // A record is filled from the bytes so the segment decoders can read them.
    SegmentRecord r;
    r.setDeviceCode(code);
    const SegmentEnds e = DecodeSegmentEnds(r);
    const auto channel = [&out](const char* name, const ChannelEnds& c) {
        out << name << TenthsText(c.startTenthsHz) << "->" << TenthsText(c.finishTenthsHz)
            << " Hz bright " << c.startBrightness << "->" << c.finishBrightness;
    };
    channel(" ch1 ", e.ch1);
    channel("; ch2 ", e.ch2);
    out << "; pitch " << e.pitchStartHz << "->" << e.pitchFinishHz << "; duration "
        << DurationText(e.durationTenths);
    // The sound table always comes first, then each set flag by name.
    out << "; options Table" << SoundTableNumber(r);
    for (const std::string& name : SegmentFlagNames(r)) out << ", " << name;
    // The kind is named only when the segment is not a regular one.
    if (r.kind() != SegmentKind::Regular) out << ", kind " << KindName(r.kind());
}

void DescribeSensorFrame(std::ostringstream& out, std::span<const std::uint8_t> m) {
    // The frame starts zeroed; the bytes are copied in only when the message is exactly one frame
    // long.
    SensorFrame frame{};
    if (m.size() == frame.size()) std::copy(m.begin(), m.end(), frame.begin());
    const bool alt = HasAltFrameHeader(m);
    out << (alt ? "alternative frame" : "sensor frame");
    // A message of the wrong size gets no reading, and is reported as not valid, like one that
    // fails decoding.
    const auto reading = m.size() != frame.size() ? std::nullopt
                         : alt                    ? DecodeAltFrame(frame)
                                                  : DecodeSensorFrame(frame);
    if (!reading) {
        out << ", not valid (channel type or checksum): " << HexText(m);
        return;
    }
    out << ": " << SensorChannelName(reading->channel) << " = " << reading->first;
    if (reading->second) out << ", second value " << *reading->second;
    // Only the standard frame reports a checksum; the alternative frame gets no such note.
    if (!alt) out << "; checksum ok";
}

}  // namespace

std::string DescribeMessage(std::span<const std::uint8_t> m) {
    std::ostringstream out;
    // Device frames are told apart by their headers before any command byte is read.
    if (HasSensorFrameHeader(m) || HasAltFrameHeader(m)) {
        DescribeSensorFrame(out, m);
        return out.str();
    }
    // A name needs at least the three header bytes and the prefix; otherwise it stays null and the
    // message counts as unknown.
    const char* name = m.size() >= kHeaderSize && m[0] == kMessagePrefix ? CommandName(m[1], m[2])
                                                                          : nullptr;
    const auto length = MessageLength(m);
    // Both a name and a known length are needed; a live command byte in a third area fails here on
    // the length.
    if (!name || !length) return "unknown message: " + HexText(m);
    out << name;
    // A message of the wrong length is dumped in hex before any data is read, so the fixed offsets
    // below always fall within it.
    if (m.size() != *length) {
        out << ", wrong length " << m.size() << " (expected " << *length << "): " << HexText(m);
        return out.str();
    }
    // Only the open command has a length of three.
    if (*length == kHeaderSize) return out.str();  // open: no data, no checksum

    // The data lies between the header and the two checksum bytes.
    const auto data = m.subspan(kHeaderSize, *length - kHeaderSize - kChecksumSize);
    // These two commands always carry 12 bytes, which fill the DeviceCode exactly.
    if (m[2] == kCmdRealtimeSegment || m[2] == kCmdRunSegment) {
        DeviceCode code;
        std::copy(data.begin(), data.end(), code.begin());
        out << ':';
        DescribeSegment(out, code);
    } else if (data.size() == 2) {
        // The two data bytes are read high byte first: as an address for the set-address commands
        // and as a block count for the finish commands, so 80 00 is address 0x8000.
        const bool address = m[2] == kCmdSetAddress || m[2] == kCmdPcModeSetAddress;
        char text[32];
        std::snprintf(text, sizeof text, address ? ": address 0x%04X" : ": %u blocks",
                      static_cast<unsigned>(data[0] * 256 + data[1]));
        out << text;
    } else if (!data.empty()) {
        out << ": " << HexText(data);
    }
    if (HasValidChecksum(m)) {
        out << "; checksum ok";
    } else {
        // On a mismatch the sum is recomputed, so the expected bytes can be shown high byte first.
        const std::uint16_t sum = ByteSum(m.first(m.size() - kChecksumSize));
        const std::uint8_t expected[2] = {static_cast<std::uint8_t>(sum >> 8),
                                          static_cast<std::uint8_t>(sum & 0xFF)};
        out << "; checksum WRONG, expected " << HexText(expected);
    }
    return out.str();
}

}  // namespace lumetra

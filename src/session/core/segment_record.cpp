// SPDX-License-Identifier: GPL-3.0-or-later
#include "segment_record.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace lumetra {
namespace {

// Reads and writes little-endian fields at a moving offset, whatever the host's order.
class FieldWriter {
public:
    // Writes go in call order into a fixed 45-byte span. EncodeRecordInto's sequence fills it
    // exactly.
    explicit FieldWriter(std::span<std::uint8_t, kRecordSize> out) : out_(out) {}
    void u8(std::uint8_t v) { out_[pos_++] = v; }
    void i16(std::int16_t v) { le(static_cast<std::uint16_t>(v), 2); }
    void f32(float v) { le(std::bit_cast<std::uint32_t>(v), 4); }
    void text(const std::array<char, kSegTimeSize>& t) {
        for (char c : t) u8(static_cast<std::uint8_t>(c));
    }

private:
    // The value is stored lowest byte first. For example, int16 -2, which is 0xFFFE, is stored as
    // FE FF.
    void le(std::uint32_t v, int width) {
        for (int i = 0; i < width; ++i) out_[pos_++] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    std::span<std::uint8_t, kRecordSize> out_;
    int pos_ = 0;
};

class FieldReader {
public:
    // This must read fields in the same order and widths the writer used, or every later field
    // shifts.
    explicit FieldReader(std::span<const std::uint8_t, kRecordSize> in) : in_(in) {}
    std::uint8_t u8() { return in_[pos_++]; }
    std::int16_t i16() { return static_cast<std::int16_t>(le(2)); }
    float f32() { return std::bit_cast<float>(le(4)); }
    void text(std::array<char, kSegTimeSize>& t) {
        for (char& c : t) c = static_cast<char>(u8());
    }

private:
    std::uint32_t le(int width) {
        std::uint32_t v = 0;
        for (int i = 0; i < width; ++i) v |= std::uint32_t{in_[pos_++]} << (8 * i);
        return v;
    }
    std::span<const std::uint8_t, kRecordSize> in_;
    int pos_ = 0;
};

}  // namespace

// The text is padded with spaces and cut at kSegTimeSize. For example, "0:15.0" gets one trailing
// space.
void SegmentRecord::setSegTime(std::string_view text) {
    SegTime.fill(' ');
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), kSegTimeSize), SegTime.begin());
}

// This order is the order of the 12 device bytes on disk. setDeviceCode must use the same indexes,
// or bytes swap on a round trip.
DeviceCode SegmentRecord::deviceCode() const {
    return {TimeCode,     Ch1FreqStartCode, Ch1FreqFinishCode, Ch1BritePair,
            Ch2BritePair, PitchPair,        CodeBits,          OptFlagsA,
            OptFlagsB,    KindFlags,        Ch2FreqStartCode,  Ch2FreqFinishCode};
}

void SegmentRecord::setDeviceCode(const DeviceCode& c) {
    TimeCode = c[0];
    Ch1FreqStartCode = c[1];
    Ch1FreqFinishCode = c[2];
    Ch1BritePair = c[3];
    Ch2BritePair = c[4];
    PitchPair = c[5];
    CodeBits = c[6];
    OptFlagsA = c[7];
    OptFlagsB = c[8];
    KindFlags = c[9];
    Ch2FreqStartCode = c[10];
    Ch2FreqFinishCode = c[11];
}

RecordBytes EncodeRecord(const SegmentRecord& record) {
    RecordBytes out{};
    EncodeRecordInto(record, out);
    return out;
}

// This layout interleaves each channel's frequency and brightness, unlike the old layout that
// DecodeOldRecord reads. DecodeRecord must mirror it field for field.
void EncodeRecordInto(const SegmentRecord& r, std::span<std::uint8_t, kRecordSize> out) {
    FieldWriter w(out);
    w.i16(r.SegNum);
    w.f32(r.Ch1FreqStart);
    w.u8(r.Ch1BriteStart);
    w.f32(r.Ch2FreqStart);
    w.u8(r.Ch2BriteStart);
    w.i16(r.PitchStart);
    w.f32(r.Ch1FreqFinish);
    w.u8(r.Ch1BriteFinish);
    w.f32(r.Ch2FreqFinish);
    w.u8(r.Ch2BriteFinish);
    w.i16(r.PitchFinish);
    w.text(r.SegTime);
    for (std::uint8_t b : r.deviceCode()) w.u8(b);
}

SegmentRecord DecodeRecord(std::span<const std::uint8_t, kRecordSize> bytes) {
    SegmentRecord r;
    FieldReader in(bytes);
    r.SegNum = in.i16();
    r.Ch1FreqStart = in.f32();
    r.Ch1BriteStart = in.u8();
    r.Ch2FreqStart = in.f32();
    r.Ch2BriteStart = in.u8();
    r.PitchStart = in.i16();
    r.Ch1FreqFinish = in.f32();
    r.Ch1BriteFinish = in.u8();
    r.Ch2FreqFinish = in.f32();
    r.Ch2BriteFinish = in.u8();
    r.PitchFinish = in.i16();
    in.text(r.SegTime);
    DeviceCode code;
    for (std::uint8_t& b : code) b = in.u8();
    r.setDeviceCode(code);
    return r;
}

// The device bytes match what PackSegmentBytes computes from these fields. 8 Hz is 80 tenths,
// giving code 40. Pitch 150 is 15 steps, giving pair 3*16+3 = 51 and code bits 3*16+3*64 = 240. A
// 20.0 s time is 200 tenths at scale 0.
SegmentRecord DefaultSegment(char decimalSep) {
    SegmentRecord r;
    r.SegNum = 1;
    r.Ch1FreqStart = r.Ch1FreqFinish = 8.0f;
    r.Ch2FreqStart = r.Ch2FreqFinish = 4.0f;
    r.Ch1BriteStart = r.Ch1BriteFinish = r.Ch2BriteStart = r.Ch2BriteFinish = 15;
    r.PitchStart = r.PitchFinish = 150;
    r.setSegTime(std::string(" 0:20") + decimalSep + "0");
    r.setDeviceCode({200, 40, 40, 255, 255, 51, 240, 64, 3, 1, 20, 20});
    return r;
}

const char* KindName(SegmentKind kind) {
    switch (kind) {
        case SegmentKind::Regular: return "regular";
        case SegmentKind::Biofeedback1: return "biofeedback1";
        case SegmentKind::Biofeedback2: return "biofeedback2";
        case SegmentKind::Supplemental: return "supplemental";
    }
    // This is reached only for a value outside the four enumerators.
    return "regular";
}

}  // namespace lumetra

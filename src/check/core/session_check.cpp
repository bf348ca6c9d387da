// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "check_parts.h"
#include "session/core/segment_coding.h"

namespace lumetra {

// Copies the record and gives back non-regular records unchanged. A regular record gets the
// last-segment bit cleared when `n` is below `total` and set when `n` equals it. For 3 records, n
// = 1 and 2 clear the bit and n = 3 sets it.
SegmentRecord DerivedRecord(const SegmentRecord& record, int n, int total) {
    SegmentRecord r = record;
    if (!r.isRegular()) return r;
    if (n < total)
        r.OptFlagsA &= static_cast<std::uint8_t>(~kLastSegmentBit);
    else
        r.OptFlagsA |= kLastSegmentBit;
    // Packing comes only after the flag is settled, so the derived bytes carry the flag chosen
    // above.
    PackSegmentBytes(r);
    return r;
}

Finding MakeFinding(FindingCode code, int first, int last, std::string message) {
    Finding f;
    f.code = code;
    f.severity = SeverityOf(code);
    f.first = first;
    f.last = last;
    f.message = std::move(message);
    return f;
}

// Formats with one decimal and then swaps the point for `sep`, so 12.34 with ',' gives "12,3".
std::string OneDecimal(double value, char sep) {
    char text[48];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string s = text;
    std::replace(s.begin(), s.end(), '.', sep);
    return s;
}

// Splits tenths of a second into hours, minutes, seconds and a tenth. 37265 gives hours 1, minutes
// 62 % 60 = 2 and seconds 3726 % 60 = 6, so "1:02:06.5". Under an hour the minutes are not padded:
// 754 gives "1:15.4". A negative value is formatted from its absolute value and then gets a
// leading "-".
std::string PlayTimeText(long long tenths, char sep) {
    const bool negative = tenths < 0;
    tenths = std::llabs(tenths);
    auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    const long long hours = tenths / 36000;
    const long long minutes = tenths / 600 % 60;
    std::string text =
        hours ? std::to_string(hours) + ":" + two(minutes) : std::to_string(tenths / 600);
    text += ":" + two(tenths / 10 % 60) + sep + std::to_string(tenths % 10);
    return negative ? "-" + text : text;
}

std::vector<Finding> CheckSession(const std::vector<SegmentRecord>& records,
                                  const CheckThresholds& thresholds, char decimalSep) {
    // `derived` starts empty and is filled below, so that derived[n - 1] pairs with records[n -
    // 1].
    CheckInput in{records, {}, thresholds, decimalSep};
    const int total = static_cast<int>(records.size());
    in.derived.reserve(records.size());
    // `n` counts from 1, so only the final record meets n == total and gets the last-segment bit.
    for (int n = 1; n <= total; ++n) in.derived.push_back(DerivedRecord(records[n - 1], n, total));

    std::vector<Finding> out;
    // Each pass appends to `out`; the sort below reorders their results.
    CheckStructure(in, out);
    CheckValues(in, out);
    CheckTransitions(in, out);
    CheckFlicker(in, out);
    // Segment findings in segment order, whole-session findings after them.
    std::stable_sort(out.begin(), out.end(), [](const Finding& a, const Finding& b) {
        // The sort is stable, so findings with the same first segment keep the order the passes
        // produced them in.
        return (a.first < 1 ? 1 << 30 : a.first) < (b.first < 1 ? 1 << 30 : b.first);
    });
    // Runs after the sort, so whatever it appends stays after every sorted finding.
    CheckTotals(in, out);
    return out;
}

std::vector<Finding> CheckSessionBytes(std::string_view bytes, const CheckThresholds& thresholds,
                                       char decimalSep) {
    // Only whole records are decoded; any trailing bytes are counted but never read.
    const std::size_t whole = bytes.size() / kRecordSize;
    std::vector<SegmentRecord> records;
    records.reserve(whole);
    for (std::size_t i = 0; i < whole; ++i) {
        RecordBytes raw;
        std::copy_n(bytes.data() + i * kRecordSize, kRecordSize,
                    reinterpret_cast<char*>(raw.data()));
        records.push_back(DecodeRecord(raw));
    }
    std::vector<Finding> findings;
    const std::size_t extra = bytes.size() % kRecordSize;
    // An empty input is reported too, with 0 whole records and 0 bytes over. Its first and last
    // are 0, which marks it as a whole-session finding.
    if (extra != 0 || whole == 0) {
        Finding f = MakeFinding(FindingCode::LengthPartial, 0, 0,
                                std::to_string(bytes.size()) + " bytes: " + std::to_string(whole) +
                                    (whole == 1 ? " whole record" : " whole records") + " of 45 bytes and " +
                                    std::to_string(extra) + (extra == 1 ? " byte over" : " bytes over"));
        f.values = {{"length", static_cast<double>(bytes.size())},
                    {"records", static_cast<double>(whole)},
                    {"extra", static_cast<double>(extra)}};
        findings.push_back(std::move(f));
    }
    // With no whole record there is nothing to check. Otherwise the length finding stands before
    // all of CheckSession's findings.
    if (whole == 0) return findings;
    std::vector<Finding> rest = CheckSession(records, thresholds, decimalSep);
    findings.insert(findings.end(), std::make_move_iterator(rest.begin()),
                    std::make_move_iterator(rest.end()));
    return findings;
}

}  // namespace lumetra

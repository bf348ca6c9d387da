// SPDX-License-Identifier: GPL-3.0-or-later
// The session check over small sessions, one per finding: code, severity and segments, and
// the fix of each finding removes it and leaves a session the structure rules accept.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>

#include "check/core/check_fix.h"
#include "check/core/session_check.h"
#include "session/core/segment_coding.h"

namespace lumetra {
namespace {

// A session from a pattern of kinds: R regular, B a biofeedback pair, S supplemental,
// 1 and 2 a pair's first or second record alone; re-coded as saving does.
std::vector<SegmentRecord> Session(const std::string& kinds) {
    std::vector<SegmentRecord> records;
    // A special record starts from a default-constructed SegmentRecord and gets only its kind
    // flags and its time label.
    auto special = [&](std::uint8_t kind, const char* label) {
        SegmentRecord r;
        r.KindFlags = kind;
        r.setSegTime(label);
        records.push_back(r);
    };
    for (char k : kinds) {
        if (k == 'R') records.push_back(DefaultSegment('.'));
        // 'B' matches this line and the next, so a pair is pushed in order, first record then
        // second. '1' and '2' push just one half.
        if (k == 'B' || k == '1') special(0x20, "BF Seg1");
        if (k == 'B' || k == '2') special(0x40, "BF Seg2");
        if (k == 'S') special(0x60, "SpclSeg");
    }
    // Re-coding after all records are in place brings the device bytes in line with the fields.
    RecodeSession(records);
    return records;
}

using Shape = std::function<void(std::vector<SegmentRecord>&)>;

// Values changed and the session re-coded, so that its device bytes stay in step.
Shape Recoded(Shape shape) {
    // The shape's change is followed by a re-code, so the only finding left is the value itself
    // and not stale bytes.
    return [shape](std::vector<SegmentRecord>& r) {
        shape(r);
        RecodeSession(r);
    };
}

// Special records are skipped, so the change reaches regular segments only.
Shape AllRegular(std::function<void(SegmentRecord&)> change) {
    return Recoded([change](std::vector<SegmentRecord>& records) {
        for (SegmentRecord& r : records)
            if (r.isRegular()) change(r);
    });
}

// first and last are the 1-based segment numbers the finding names, or 0 for whole-session
// findings. fixable states whether the finding must offer a fix.
struct Case {
    const char* name;
    std::string kinds;
    Shape shape;
    FindingCode code;
    Severity severity;
    int first;
    int last;
    bool fixable = true;
};

// Segment numbers count every record, so a pair takes two. "pair last" (RB) spans 2 to 3,
// "adjacent pairs" (RBBR) spans 2 to 5, and "frequency jump over a special" spans 1 to 3 because
// the special is passed over. "file not re-coded" has no Recoded wrapper, which leaves records 2
// and 3 stale.
const Case kCases[] = {
    {"lone first record", "R1R", nullptr, FindingCode::PairBroken, Severity::Error, 2, 2},
    {"lone second record", "R2R", nullptr, FindingCode::PairBroken, Severity::Error, 2, 2},
    {"adjacent pairs", "RBBR", nullptr, FindingCode::TwoBiofeedback, Severity::Error, 2, 5},
    {"pairs around a supplemental", "RBSBR", nullptr, FindingCode::TwoBiofeedback, Severity::Error,
     2, 6},
    {"adjacent supplementals", "RSSR", nullptr, FindingCode::TwoSupplemental, Severity::Error, 2,
     3},
    {"supplementals around a pair", "RSBSR", nullptr, FindingCode::TwoSupplemental, Severity::Error,
     2, 5},
    {"special last", "RRS", nullptr, FindingCode::LastNotRegular, Severity::Error, 3, 3},
    {"pair last", "RB", nullptr, FindingCode::LastNotRegular, Severity::Error, 2, 3},
    {"no regular segment", "S", nullptr, FindingCode::LastNotRegular, Severity::Error, 1, 1, false},
    {"frequency above 51.1", "R", AllRegular([](SegmentRecord& r) { r.Ch2FreqFinish = 60; }),
     FindingCode::ValueRange, Severity::Error, 1, 1},
    {"frequency NaN", "R", AllRegular([](SegmentRecord& r) { r.Ch1FreqStart = std::nanf(""); }),
     FindingCode::ValueRange, Severity::Error, 1, 1},
    {"negative frequency", "R", AllRegular([](SegmentRecord& r) { r.Ch1FreqFinish = -2; }),
     FindingCode::ValueRange, Severity::Error, 1, 1},
    {"brightness above 15", "RR", Recoded([](auto& r) { r[1].Ch1BriteStart = 20; }),
     FindingCode::ValueRange, Severity::Error, 2, 2},
    {"pitch above 630", "R", AllRegular([](SegmentRecord& r) { r.PitchStart = 700; }),
     FindingCode::ValueRange, Severity::Error, 1, 1},
    {"negative pitch", "R", AllRegular([](SegmentRecord& r) { r.PitchFinish = -10; }),
     FindingCode::ValueRange, Severity::Error, 1, 1},
    {"file not re-coded", "RRRR", [](auto& r) { r[1].Ch1FreqStart = r[2].Ch1FreqStart = 8.5f; },
     FindingCode::BytesStale, Severity::Error, 2, 3},
    {"time cut by the coding", "RRR", Recoded([](auto& r) { r[1].setSegTime("7:33.3"); }),
     FindingCode::TimeCut, Severity::Warning, 2, 2},
    {"time beyond the coding", "R", AllRegular([](SegmentRecord& r) { r.setSegTime("30:00.0"); }),
     FindingCode::TimeCut, Severity::Warning, 1, 1},
    {"frequency finer than 0.1 Hz", "RRR",
     Recoded([](auto& r) { r[1].Ch1FreqStart = r[1].Ch1FreqFinish = 8.04f; }),
     FindingCode::FrequencyPrecision, Severity::Warning, 2, 2},
    {"frequency jump", "RR", Recoded([](auto& r) { r[0].Ch1FreqFinish = 14; }),
     FindingCode::AbruptFrequency, Severity::Warning, 1, 2},
    {"frequency jump over a special", "RSR", Recoded([](auto& r) { r[2].Ch2FreqStart = 12; }),
     FindingCode::AbruptFrequency, Severity::Warning, 1, 3},
    {"dark to bright", "RR", Recoded([](auto& r) { r[0].Ch2BriteFinish = 0; }),
     FindingCode::AbruptBrightness, Severity::Warning, 1, 2},
    {"bright flicker at 20 Hz", "R",
     AllRegular([](SegmentRecord& r) { r.Ch1FreqStart = r.Ch1FreqFinish = 20; }),
     FindingCode::FlickerBand, Severity::Warning, 1, 1, false},
    {"bright flicker over four segments", "RRRR", AllRegular([](SegmentRecord& r) {
         // Each 2-second segment at 18 Hz is short on its own. The four together make one run that
         // is reported as segments 1 to 4.
         r.Ch1FreqStart = r.Ch1FreqFinish = 18;
         r.setSegTime("0:02.0");
     }),
     FindingCode::FlickerBand, Severity::Warning, 1, 4, false},
    {"flicker ramping through the band", "R", AllRegular([](SegmentRecord& r) {
         r.Ch1FreqStart = 5;  // in the band from 15 to 25 Hz: a third of 30 s
         r.Ch1FreqFinish = 35;
         r.setSegTime("0:30.0");
     }),
     FindingCode::FlickerBand, Severity::Warning, 1, 1, false},
    {"longer than the device counts", std::string(41, 'R'),
     AllRegular([](SegmentRecord& r) { r.setSegTime("27:12.0"); }), FindingCode::TooLong,
     Severity::Warning, 0, 0, false},
    {"too many segments for the memory", std::string(1700, 'R'), nullptr,
     FindingCode::ImageTooLarge, Severity::Error, 0, 0, false},
};

// The four placement rules. A fix must never leave a session that breaks any of them.
bool IsStructureCode(FindingCode code) {
    return code == FindingCode::PairBroken || code == FindingCode::TwoBiofeedback ||
           code == FindingCode::TwoSupplemental || code == FindingCode::LastNotRegular;
}

// Notes such as the total time and the image size are dropped, so what remains is only warnings
// and errors.
std::vector<Finding> Findings(const std::vector<SegmentRecord>& records) {
    std::vector<Finding> all = CheckSession(records, CheckThresholds{}, '.');
    std::erase_if(all, [](const Finding& f) { return f.severity == Severity::Note; });
    return all;
}

class SessionCheckCase : public ::testing::TestWithParam<Case> {};

TEST_P(SessionCheckCase, IsReportedAloneWithItsCodeSeverityAndSegments) {
    const Case& c = GetParam();
    std::vector<SegmentRecord> records = Session(c.kinds);
    if (c.shape) c.shape(records);
    const std::vector<Finding> findings = Findings(records);
    std::string said;
    for (const Finding& f : findings)
        said += std::string(CodeName(f.code)) + ": " + f.message + "\n";
    // On failure, said lists every finding, which shows what came with or instead of the expected
    // one.
    ASSERT_EQ(findings.size(), 1u) << said;
    const Finding& f = findings.front();
    EXPECT_EQ(f.code, c.code) << CodeName(f.code) << ": " << f.message;
    EXPECT_EQ(f.severity, c.severity);
    EXPECT_EQ(f.first, c.first);
    EXPECT_EQ(f.last, c.last);
    EXPECT_FALSE(f.message.empty());
    // A finding's message must fit on one line.
    EXPECT_EQ(f.message.find('\n'), std::string::npos);
    EXPECT_EQ(f.hasFix(), c.fixable);
}

INSTANTIATE_TEST_SUITE_P(Findings, SessionCheckCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // Test parameter names may hold only letters, digits and underscores,
                             // so "frequency above 51.1" becomes "frequency_above_51_1".
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(SessionCheck, EveryFixRemovesItsFindingAndKeepsTheStructureRules) {
    for (const Case& c : kCases) {
        if (!c.fixable) continue;
        SCOPED_TRACE(c.name);
        std::vector<SegmentRecord> records = Session(c.kinds);
        if (c.shape) c.shape(records);
        // Each case yields exactly one finding, so the front one is the case's finding.
        const std::vector<SegmentRecord> fixed = FixedSession(records, Findings(records).front());
        for (const Finding& f : Findings(fixed)) {
            EXPECT_NE(f.code, c.code) << f.message;
            EXPECT_FALSE(IsStructureCode(f.code)) << f.message;
        }
        // Every record, including records of special segments, must be numbered 1 to n in order
        // after the fix, including fixes that remove records.
        for (int n = 1; n <= static_cast<int>(fixed.size()); ++n) EXPECT_EQ(fixed[n - 1].SegNum, n);
    }
}

TEST(SessionCheck, LegalPlacementsOfSpecialSegmentsPassClean) {
    // A special may begin the session (SBR), and a single pair and a single supplemental may stand
    // next to each other (RBSR, RSBR).
    for (const char* kinds : {"RRR", "RBR", "BRSR", "RSBR", "RBSR", "SBR"})
        EXPECT_TRUE(Findings(Session(kinds)).empty()) << kinds;
}

TEST(SessionCheck, TheTimeCutNamesTypedAndPlayedTimesAndTheDifference) {
    std::vector<SegmentRecord> records = Session("R");
    records[0].setSegTime("7:33.3");
    RecodeSession(records);
    const Finding f = Findings(records).front();
    // 7:28.0 is 5.3 s short of 7:33.3. The third value carries that difference, negative because
    // the played time is shorter.
    EXPECT_EQ(f.message, "typed 7:33.3 plays as 7:28.0 (5.3 s shorter)");
    ASSERT_EQ(f.values.size(), 3u);
    EXPECT_NEAR(f.values[2].second, -5.3, 1e-9);
    // Within the threshold nothing is said: 1:40.3 plays as 1:40.0.
    records[0].setSegTime("1:40.3");
    RecodeSession(records);
    // A 0.3-second cut is below the default threshold, so nothing is reported.
    EXPECT_TRUE(Findings(records).empty());
}

TEST(SessionCheck, TheTimeFixWritesAHalfSecondThatPlaysAsWritten) {
    // Right-aligned in its seven characters, in half seconds, as typing and importing write it.
    // Long times are coded in coarser steps, so the half second next to the played time may be
    // coded a step lower: 13:07.0 would play 13:00.8, 5:08.5 would play 5:07.2. The fix takes
    // the half second on the other side then, and checking again finds no cut.
    const struct {
        const char* typed;
        const char* fixed;
    } cases[] = {{"7:33.3", " 7:28.0"},
                 {"1:05.7", " 1:06.0"},
                 {"5:10.0", " 5:09.0"},
                 {"13:10.0", "13:07.5"},
                 {"25:00.0", "24:57.6"}};
    // Each case is built from a single regular segment and re-coded.
    for (const auto& c : cases) {
        std::vector<SegmentRecord> records = Session("R");
        records[0].setSegTime(c.typed);
        RecodeSession(records);
        CheckThresholds exact;
        // A zero threshold reports every cut, even the 0.3 s of 1:05.7, which the default
        // threshold would let pass.
        exact.timeCutSeconds = 0;
        const std::vector<Finding> findings = CheckSession(records, exact, '.');
        ASSERT_EQ(findings.front().code, FindingCode::TimeCut) << c.typed;
        const std::vector<SegmentRecord> fixed = FixedSession(records, findings.front());
        EXPECT_EQ(fixed[0].segTimeText(), c.fixed) << c.typed;
        // The second check uses the default thresholds again, which shows the written time plays
        // without a reported cut.
        for (const Finding& after : CheckSession(fixed, CheckThresholds{}, '.'))
            EXPECT_NE(after.code, FindingCode::TimeCut) << c.typed << ": " << after.message;
    }
}

// The 14 Hz finish gives the same jump the default threshold warns of in the "frequency jump"
// case. With a 6.5 Hz threshold it raises no warning.
TEST(SessionCheck, ThresholdsDecideWhatCounts) {
    std::vector<SegmentRecord> records = Session("RR");
    records[0].Ch1FreqFinish = 14;
    RecodeSession(records);
    CheckThresholds loose;
    loose.abruptFrequencyHz = 6.5;
    std::vector<Finding> findings = CheckSession(records, loose, '.');
    EXPECT_EQ(TallyOf(findings).warnings, 0);
    // The thresholds' text prints numbers with the separator it is given.
    EXPECT_NE(ThresholdsText(loose, '.').find("abrupt-freq > 6.5 Hz"), std::string::npos);
    EXPECT_NE(ThresholdsText(loose, ',').find("abrupt-freq > 6,5 Hz"), std::string::npos);
}

TEST(SessionCheck, NotesGiveThePlayedTimeAndTheImageSizes) {
    std::vector<SegmentRecord> records = Session("RRR");
    records[1].setSegTime("7:33.3");
    RecodeSession(records);
    const std::vector<Finding> all = CheckSession(records, CheckThresholds{}, '.');
    ASSERT_GE(all.size(), 2u);
    // The total-time note comes second to last and the image-size note comes last.
    const Finding& time = all[all.size() - 2];
    EXPECT_EQ(time.code, FindingCode::TotalTime);
    // 8:08.0 minus the played 7:28.0 leaves 40 s for the two default segments. 7:33.3 plus the
    // same 40 s gives the typed 8:13.3.
    EXPECT_EQ(time.message, "plays 8:08.0; the typed times add up to 8:13.3");
    const Finding& size = all.back();
    EXPECT_EQ(size.code, FindingCode::ImageSize);
    EXPECT_EQ(size.severity, Severity::Note);
    // The session takes 12·3 + 2 bytes, 3 + 2 more with the album's header: the figures the
    // session manager and the device view give. One 128-byte unit in either area.
    EXPECT_EQ(size.message,
              "fits alone: size 38; all 43 bytes, image 128 in the primary area, 128 in the "
              "utility area, of 19968");
    // The first value is the session's own size, 38 bytes.
    EXPECT_EQ(size.values.front(), (std::pair<std::string, double>{"size", 38}));
}

TEST(SessionCheck, ALengthOfPartRecordsIsAnErrorAndTheWholeRecordsAreChecked) {
    // One encoded record is 45 bytes, and the one extra byte makes 46, which is not a whole number
    // of records.
    const RecordBytes one = EncodeRecord(Session("R").front());
    std::string bytes(one.begin(), one.end());
    bytes += "x";
    const std::vector<Finding> findings = CheckSessionBytes(bytes, CheckThresholds{}, '.');
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings.front().code, FindingCode::LengthPartial);
    EXPECT_EQ(findings.front().message, "46 bytes: 1 whole record of 45 bytes and 1 byte over");
    EXPECT_EQ(findings.back().code, FindingCode::ImageSize);
    // Empty input counts as a part-record length too.
    EXPECT_EQ(CheckSessionBytes("", CheckThresholds{}, '.').front().code,
              FindingCode::LengthPartial);
}

// Sessions are given as segment counts. {3} gives 12·3 + 2 = 38, plus 5 for the header, which is
// 43 bytes.
TEST(SessionCheck, AnAlbumFitsAnAreaOrNot) {
    const std::size_t small[] = {3};
    std::vector<Finding> fits = CheckAlbumFit(small);
    ASSERT_EQ(fits.size(), 2u);
    EXPECT_EQ(fits[0].code, FindingCode::AlbumFits);
    EXPECT_EQ(fits[0].message,
              "1 session, size 38; all 43 bytes: an image of 128 bytes fits the primary area of "
              "19968");
    // Sizes as the upload lays the sessions out (SessionBlockSize, RawImageSize).
    const std::size_t four[] = {5, 4, 3, 4};
    // Sizes 62, 50, 38 and 50 add up to 200. Adding 3 plus 2 per session gives 211, which rounds
    // up to two 128-byte units, 256.
    EXPECT_EQ(CheckAlbumFit(four)[0].message,
              "4 sessions, sizes 62, 50, 38, 50; all 211 bytes: an image of 256 bytes fits the "
              "primary area of 19968");
    // 1600 segments take 12·1600 + 2 = 19202 bytes and 100 take 1202. Together they exceed the
    // 19968-byte area, so every finding must be AlbumTooLarge.
    const std::size_t large[] = {1600, 100};
    for (const Finding& f : CheckAlbumFit(large))
        EXPECT_EQ(f.code, FindingCode::AlbumTooLarge) << f.message;
}

}  // namespace
}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline/core/timeline.h"

#include <gtest/gtest.h>

#include "support/numbered_session.h"
#include "timeline/core/timeline_table.h"
#include "timeline/core/timeline_tooltip.h"

namespace lumetra {
namespace {

using test::NumberedSession;

// A default regular segment with only its typed time set, so each test varies just the time.
SegmentRecord Timed(const char* time) {
    SegmentRecord r = DefaultSegment('.');
    r.setSegTime(time);
    return r;
}

// Numbers the records from 1 in order and then runs RecodeSession over the whole list, so
// BuildTimeline sees the session as the editor would store it.
std::vector<SegmentRecord> Session(std::vector<SegmentRecord> records) {
    for (std::size_t i = 0; i < records.size(); ++i) records[i].SegNum = static_cast<std::int16_t>(i + 1);
    RecodeSession(records);
    return records;
}

// A biofeedback pair steering LFO #1 from EDR 1, a supplemental record and regular segments
// around them: 1 regular, 2-3 pair, 4 regular, 5 supplemental, 6 regular.
std::vector<SegmentRecord> MixedSession(bool exemptAfterPair = false) {
    // The tooltip test later expects this setting to read "LFO #1 by EDR 1 from 2 to 12".
    BiofeedbackSettings steer;
    steer[BiofeedbackFunction::Lfo1] = {1, 20, 120};
    auto [first, second] = BiofeedbackRecords(steer, 2);
    SegmentRecord afterPair = Timed("0:30.1");  // plays 30 seconds
    // Only the exempt variant sets this bit on record 4, and the test then expects the pair to
    // steer nothing.
    if (exemptAfterPair) afterPair.OptFlagsB |= 0x40;
    SupplementalSettings supplemental;
    supplemental.active[0] = true;
    return Session({Timed("0:20.0"), first, second, afterPair, SupplementalRecord(supplemental, 5), Timed("1:00.0")});
}

TEST(Timeline, TimeCodingCutsTypedTimesAndSaysBoth) {
    const struct {
        const char* typed;
        long long played;
        const char* playedText;  // empty: plays as typed
    } cases[] = {
        {"20:00.0", 11968, "19:56.8"}, {"7:33.3", 4480, "7:28.0"}, {"7:33.0", 4480, "7:28.0"},
        {"1:05.5", 652, "1:05.2"},     {"2:05.3", 1248, "2:04.8"}, {"0:25.5", 255, ""},
        {"0:25.6", 256, ""},
    };
    for (const auto& c : cases) {
        // Each typed time is built as a one-record session, so record 0 is the segment under test.
        const Timeline t = BuildTimeline(Session({Timed(c.typed)}));
        const TimelineRecord& r = t.records[0];
        EXPECT_EQ(r.durationTenths, c.played) << c.typed;
        const auto time = std::find_if(r.differences.begin(), r.differences.end(),
                                       [](const PlayedDifference& d) { return d.what == "time"; });
        // Non-empty played text means typed and played times differ, so a "time" difference must
        // name both; empty text means no such difference may exist.
        if (*c.playedText) {
            ASSERT_NE(time, r.differences.end()) << c.typed;
            EXPECT_EQ(time->typed, c.typed);
            EXPECT_EQ(time->played, c.playedText);
        } else {
            EXPECT_EQ(time, r.differences.end()) << c.typed;
        }
    }
}

TEST(Timeline, ValuesComeFromTheDeviceBytesNotTheTypedFields) {
    const Timeline t = BuildTimeline(NumberedSession(1, [](SegmentRecord& r) {
        r.Ch1FreqStart = 12.55f;  // two decimals: the device plays tenths
        r.Ch2FreqFinish = 12.5f;
        r.PitchStart = 155;       // steps of ten
        r.Ch1BriteFinish = 9;
    }));
    const TimelineRecord& r = t.records[0];
    // Curves carry the played device values: 12.5 Hz and brightness 9 fit exactly, while pitch 155
    // plays as 150.
    EXPECT_DOUBLE_EQ(r.curve(TimelineCurve::Ch2Freq).finish, 12.5);
    EXPECT_DOUBLE_EQ(r.curve(TimelineCurve::Ch1Brite).finish, 9);
    EXPECT_DOUBLE_EQ(r.curve(TimelineCurve::Pitch).start, 150);
    std::vector<std::string> differing;
    // Each difference becomes "what typed>played". Only Ch 1 start and start pitch differ; the Ch
    // 1 played text comes from TenthsText of the device value, so the test does not fix how 12.55
    // rounds.
    for (const PlayedDifference& d : r.differences) differing.push_back(d.what + " " + d.typed + ">" + d.played);
    EXPECT_EQ(differing, (std::vector<std::string>{"Ch 1 start Hz 12.55>" +
                                                       TenthsText(r.ends.ch1.startTenthsHz),
                                                   "start pitch 155>150"}));
}

TEST(Timeline, SpecialRecordsTakeNoTimeAndThePairSteersTheNextSegment) {
    const Timeline t = BuildTimeline(MixedSession());
    ASSERT_EQ(t.records.size(), 6u);
    // Record 1 plays 20 s, 200 tenths. The pair takes no time, so records 2, 3 and 4 all start at
    // 200; record 4 plays 30 s, so records 5 and 6 start at 500.
    const std::vector<long long> starts{0, 200, 200, 200, 500, 500};
    for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_EQ(t.records[i].startTenths, starts[i]) << i + 1;
    // Record 6 adds its minute, 600 tenths, for a total of 1100.
    EXPECT_EQ(t.totalTenths, 500 + 600);
    EXPECT_EQ(t.records[4].durationTenths, 0);
    ASSERT_TRUE(t.records[1].biofeedback && t.records[2].biofeedback);
    ASSERT_TRUE(t.records[3].steeredBy);
    EXPECT_EQ((*t.records[3].steeredBy)[BiofeedbackFunction::Lfo1].sensor, 1);
    // Steering reaches only the segment right after the pair, not later segments.
    EXPECT_FALSE(t.records[5].steeredBy);
    ASSERT_TRUE(t.records[4].supplemental);
    EXPECT_TRUE(t.records[4].supplemental->isActive(SupplementalParameter::Lfo1));

    EXPECT_FALSE(BuildTimeline(MixedSession(true)).records[3].steeredBy) << "exempt from biofeedback control";
}

TEST(Timeline, TheSegmentPlayingAtATime) {
    const Timeline t = BuildTimeline(MixedSession());
    const struct {
        long long tenths;
        int record;
    } cases[] = {{0, 1}, {199, 1}, {200, 4}, {499, 4}, {500, 6}, {1099, 6}, {1100, 6}, {50000, 6}, {-5, 1}};
    for (const auto& c : cases) EXPECT_EQ(t.segmentAt(c.tenths), c.record) << c.tenths;
    // An empty timeline answers 0, a number no record carries.
    EXPECT_EQ(Timeline{}.segmentAt(0), 0);
}

TEST(Timeline, TableRowsOneDecimalAndEmptyForSpecialRecords) {
    std::vector<SegmentRecord> records = MixedSession();
    records[0].setSegTime("0:20,0");  // a comma time stays as stored and is quoted
    const std::string csv = TimelineCsv(BuildTimeline(records));
    std::istringstream lines(csv);
    std::string header, first, second;
    std::getline(lines, header);
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(header,
              "segment,kind,start_s,duration_s,typed_time,ch1_freq_start,ch1_freq_finish,ch1_brite_start,"
              "ch1_brite_finish,ch2_freq_start,ch2_freq_finish,ch2_brite_start,ch2_brite_finish,pitch_start,"
              "pitch_finish,sound_table");
    // Segment, kind, start and duration in seconds with one decimal, the quoted typed time, then
    // the device values of a default segment.
    EXPECT_EQ(first, "1,regular,0.0,20.0,\"0:20,0\",8.0,8.0,15,15,4.0,4.0,15,15,150,150,1");
    // A biofeedback record starts at 20.0 and lasts 0.0, and every value column stays empty.
    EXPECT_EQ(second, "2,biofeedback1,20.0,0.0,,,,,,,,,,,,");
}

TEST(Timeline, TooltipsSayWhatPlaysAndWhatSteers) {
    // The decimal separator goes to both BuildTimeline and the tooltip: computed times use the
    // comma, while the typed text keeps its point.
    const Timeline t = BuildTimeline(MixedSession(), ',');
    const std::string steered = TimelineTooltip(t.records[3], ',');
    EXPECT_NE(steered.find("Segment 4: 0:20,0 to 0:50,0 (30,0 s)"), std::string::npos) << steered;
    EXPECT_NE(steered.find("Plays time 0:30,0 (typed 0:30.1)"), std::string::npos) << steered;
    EXPECT_NE(steered.find("Steered: LFO #1 by EDR 1 from 2 to 12"), std::string::npos) << steered;
    const std::string supplemental = TimelineTooltip(t.records[4], '.');
    EXPECT_NE(supplemental.find("Supplemental segment 5"), std::string::npos) << supplemental;
    EXPECT_NE(supplemental.find("(not active)"), std::string::npos) << supplemental;
}

}  // namespace
}  // namespace lumetra

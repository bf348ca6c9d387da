// SPDX-License-Identifier: GPL-3.0-or-later
// A session of every kind of segment in the standard form, with values off the default
// everywhere, for the round trips through CSV and JSON.
#pragma once

#include <vector>

#include "session/core/biofeedback_block.h"
#include "session/core/segment_coding.h"
#include "session/core/supplemental_block.h"

namespace lumetra::test {

inline SupplementalSettings Supplemental() {
    SupplementalSettings s;
    s.active = {true, false, true, true, false, true};
    s.position = {783, 1250, 2732, 200, 17, 2};
    s.monoColourAllowed = true;
    return s;
}

inline BiofeedbackSettings Biofeedback() {
    BiofeedbackSettings s;
    using F = BiofeedbackFunction;
    s[F::Lfo1] = {1, 125, 43};
    s[F::Lf1Brightness] = {2, 3, 12};
    s[F::Lfo2] = {3, 5, 500};
    s[F::Pitch] = {4, 155, 600};  // the block holds pitch in tens; the records keep 155
    s[F::Volume] = {5, 1, 14};
    s[F::MasterBrightness] = {6, 0, 15};
    s[F::SoundTableFade] = {2, 1, 4};
    s.sensitivityCodes = {2, 7, 9, 12, 15, 0};
    s.additional = {true, false, true, false, true, true};
    s.soundTable = 2;
    return s;
}

// R S R B R R, the last two with the longest and shortest times.
inline std::vector<SegmentRecord> MixedSession(char sep = '.') {
    std::vector<SegmentRecord> records;
    SegmentRecord a = DefaultSegment(sep);
    a.Ch1FreqStart = 12.3f;
    a.Ch2FreqFinish = 0.5f;
    a.Ch1BriteFinish = 3;
    a.PitchStart = 40;
    a.PitchFinish = 600;
    a.OptFlagsA = 0x42;  // Table3, binaural beat
    a.OptFlagsB = 0xF5;
    a.KindFlags = 0x03;
    a.setSegTime(std::string("12:03") + sep + "5");
    records.push_back(a);
    records.push_back(SupplementalRecord(Supplemental(), 0));
    SegmentRecord b = DefaultSegment(sep);
    b.Ch2FreqStart = 50.0f;
    b.Ch1FreqFinish = 7.83f;
    records.push_back(b);
    auto [first, second] = BiofeedbackRecords(Biofeedback(), 0);
    records.push_back(first);
    records.push_back(second);
    records.push_back(DefaultSegment(sep));
    SegmentRecord c = DefaultSegment(sep);
    c.setSegTime(std::string(" 0:00") + sep + "5");
    records.push_back(c);
    RecodeSession(records);
    return records;
}

}  // namespace lumetra::test

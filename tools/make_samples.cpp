// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-samples: writes the sample sessions that ship as the factory sessions, built with
// the same record and block coders the editor uses.
//   lumetra-samples OUTDIR
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "album/core/album_file.h"
#include "session/core/biofeedback_block.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "session/core/supplemental_block.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

// One regular segment: both light channels, their brightness, the pitch, and the length.
struct Step {
    float ch1From, ch1To;
    float ch2From, ch2To;
    int briteFrom, briteTo;
    int pitchFrom, pitchTo;
    int seconds;
};

SegmentRecord Regular(const Step& s) {
    SegmentRecord r = DefaultSegment('.');
    r.Ch1FreqStart = s.ch1From;
    r.Ch1FreqFinish = s.ch1To;
    r.Ch2FreqStart = s.ch2From;
    r.Ch2FreqFinish = s.ch2To;
    r.Ch1BriteStart = r.Ch2BriteStart = static_cast<std::uint8_t>(s.briteFrom);
    r.Ch1BriteFinish = r.Ch2BriteFinish = static_cast<std::uint8_t>(s.briteTo);
    r.PitchStart = static_cast<std::int16_t>(s.pitchFrom);
    r.PitchFinish = static_cast<std::int16_t>(s.pitchTo);
    char time[16];
    std::snprintf(time, sizeof time, "%2d:%02d.0", s.seconds / 60, s.seconds % 60);
    r.setSegTime(time);
    PackSegmentBytes(r);
    return r;
}

std::vector<SegmentRecord> Regulars(const std::vector<Step>& steps) {
    std::vector<SegmentRecord> records;
    for (const Step& s : steps) records.push_back(Regular(s));
    return records;
}

// Down from alert alpha into theta and back up to wake.
std::vector<SegmentRecord> Relaxation() {
    return Regulars({{12, 10, 12, 10, 15, 13, 150, 140, 120},
                     {10, 8, 10, 8, 13, 11, 140, 130, 180},
                     {8, 6, 8, 6, 11, 9, 130, 120, 300},
                     {6, 6, 6, 6, 9, 9, 120, 120, 300},
                     {6, 10, 6, 10, 9, 15, 120, 150, 120}});
}

// Up into low beta and held there.
std::vector<SegmentRecord> Focus() {
    return Regulars({{10, 14, 10, 14, 12, 15, 150, 170, 90},
                     {14, 16, 14, 16, 15, 15, 170, 180, 240},
                     {16, 18, 16, 18, 15, 15, 180, 190, 300},
                     {18, 14, 18, 14, 15, 13, 190, 160, 90}});
}

// A supplemental command segment that sets both LFOs, the volume and the beat ratio for the
// regular segments after it.
std::vector<SegmentRecord> WithSupplemental() {
    SupplementalSettings s;
    s[SupplementalParameter::Lfo1] = 783;  // 7.83 Hz
    s[SupplementalParameter::Lfo2] = 1000;
    s[SupplementalParameter::Volume] = 180;
    s[SupplementalParameter::Ratio] = 1;
    for (SupplementalParameter p : {SupplementalParameter::Lfo1, SupplementalParameter::Lfo2,
                                    SupplementalParameter::Volume, SupplementalParameter::Ratio})
        s.active[static_cast<int>(p)] = true;
    std::vector<SegmentRecord> records{SupplementalRecord(s, 1)};
    for (const SegmentRecord& r : Regulars({{10, 8, 10, 8, 14, 12, 150, 140, 180},
                                            {8, 8, 8, 8, 12, 12, 140, 140, 240}}))
        records.push_back(r);
    return records;
}

// A biofeedback pair: the first skin-conductance sensor slows LFO #1 and dims the master
// brightness as the user relaxes.
std::vector<SegmentRecord> WithBiofeedback() {
    BiofeedbackSettings b;
    b[BiofeedbackFunction::Lfo1] = {static_cast<std::uint8_t>(BiofeedbackSensor::Edr1), 120, 60};
    b[BiofeedbackFunction::MasterBrightness] = {static_cast<std::uint8_t>(BiofeedbackSensor::Edr1), 15, 8};
    b.sensitivity(SensitivityRow::Edr1) = 6;
    b.control(AdditionalControl::BinauralBeats) = true;
    const auto [first, second] = BiofeedbackRecords(b, 1);
    std::vector<SegmentRecord> records{first, second};
    for (const SegmentRecord& r : Regulars({{12, 6, 12, 6, 15, 8, 150, 120, 600},
                                            {6, 10, 6, 10, 8, 15, 120, 150, 120}}))
        records.push_back(r);
    return records;
}

int Run(const fs::path& folder) {
    fs::create_directories(folder);
    const std::pair<const char*, std::vector<SegmentRecord>> sessions[] = {
        {"Relaxation.LM2", Relaxation()},
        {"Focus.LM2", Focus()},
        {"Supplemental.LM2", WithSupplemental()},
        {"Biofeedback.LM2", WithBiofeedback()},
    };
    std::vector<std::string> album;
    for (auto [name, records] : sessions) {
        RecodeSession(records);
        WriteSession(folder / name, records);
        // Bare names: the album is found again wherever the folder is unpacked.
        album.push_back(name);
    }
    WriteAlbum(folder / "Samples.LA2", album);
    return 0;
}

}  // namespace
}  // namespace lumetra

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: lumetra-samples OUTDIR\n";
        return 2;
    }
    try {
        return lumetra::Run(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "lumetra-samples: " << e.what() << "\n";
        return 1;
    }
}

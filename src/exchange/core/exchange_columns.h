// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the columns: the record's own field names for a regular segment, and the
// words of the special-segment editors for the supplemental and biofeedback parameters.
#pragma once

#include <string>

#include "session/core/biofeedback_block.h"
#include "session/core/supplemental_block.h"

namespace lumetra {

inline constexpr const char* kSegmentColumn = "Segment";
inline constexpr const char* kKindColumn = "Kind";
inline constexpr const char* kTimeColumn = "SegTime";
inline constexpr const char* kSoundTableColumn = "SoundTable";
inline constexpr const char* kMonoColourColumn = "Supplemental MonoColourAllowed";
inline constexpr const char* kBiofeedbackSoundTableColumn = "Biofeedback SoundTable";

// The segment kinds as the Kind column names them.
inline constexpr const char* kRegularKind = "regular";
inline constexpr const char* kSupplementalKind = "supplemental";
inline constexpr const char* kBiofeedbackKind = "biofeedback";

// The option check boxes chkSegCtrl(0..14) by index: "LightActive" … "DoSpclLF2".
const char* OptionColumn(int box);
// "Supplemental LFO #1" and "Supplemental LFO #1 Active".
std::string SupplementalColumn(SupplementalParameter parameter);
std::string SupplementalActiveColumn(SupplementalParameter parameter);
// "Biofeedback LFO #1 Sensor", "… Start", "… Finish".
std::string BiofeedbackColumn(BiofeedbackFunction function, const char* part);
// "Biofeedback EDR 1 Sensitivity".
std::string SensitivityColumn(SensitivityRow row);
// "Biofeedback Dual BBs".
std::string ControlColumn(AdditionalControl control);

// The cross-fade row has only its sensor: its start and finish are stored nowhere.
inline bool HasRange(BiofeedbackFunction f) {
    return f != BiofeedbackFunction::SoundTableFade;
}

}  // namespace lumetra

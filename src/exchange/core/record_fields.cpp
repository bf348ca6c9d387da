// SPDX-License-Identifier: GPL-3.0-or-later
#include "record_fields.h"

namespace lumetra {

// Entry i names device code byte i; the array's size is kDeviceCodeSize, so a list longer than
// that does not compile.
const std::array<const char*, kDeviceCodeSize> kDeviceCodeFieldNames{
    "TimeCode",     "Ch1FreqStartCode", "Ch1FreqFinishCode", "Ch1BritePair",
    "Ch2BritePair", "PitchPair",        "CodeBits",          "OptFlagsA",
    "OptFlagsB",    "KindFlags",        "Ch2FreqStartCode",  "Ch2FreqFinishCode"};

// Integer fields are widened with braces to long, which refuses any narrowing and picks the long
// alternative of FieldValue; frequencies stay float and SegTime is given as its text.
std::vector<NamedField> EditorFields(const SegmentRecord& r) {
    return {
        {"SegNum", long{r.SegNum}},
        {"Ch1FreqStart", r.Ch1FreqStart},
        {"Ch1BriteStart", long{r.Ch1BriteStart}},
        {"Ch2FreqStart", r.Ch2FreqStart},
        {"Ch2BriteStart", long{r.Ch2BriteStart}},
        {"PitchStart", long{r.PitchStart}},
        {"Ch1FreqFinish", r.Ch1FreqFinish},
        {"Ch1BriteFinish", long{r.Ch1BriteFinish}},
        {"Ch2FreqFinish", r.Ch2FreqFinish},
        {"Ch2BriteFinish", long{r.Ch2BriteFinish}},
        {"PitchFinish", long{r.PitchFinish}},
        {"SegTime", r.segTimeText()},
    };
}

}  // namespace lumetra

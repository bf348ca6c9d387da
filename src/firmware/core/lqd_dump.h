// SPDX-License-Identifier: GPL-3.0-or-later
// The readable dump (.lqd) of a device image.
#pragma once

#include <string>
#include <vector>

#include "srecord_image.h"

namespace lumetra {

// Per record: a header "<section> : <address hex> :  <record number>", then its 64 bytes as two
// lines of 32 upper-case hex pairs. Every line is quoted and ends with CR LF.
std::string DumpImage(const std::vector<ImageRecord>& records);

}  // namespace lumetra

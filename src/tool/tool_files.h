// Session file access for the commands: failures name the file they concern.
#pragma once

#include <string>
#include <vector>

#include "session/core/segment_record.h"

namespace lumetra {

// Throw FileError("PATH: reason").
std::vector<SegmentRecord> ReadSessionFile(const std::string& path);
void WriteSessionFile(const std::string& path, const std::vector<SegmentRecord>& records);
// Writes an output file whole (WriteFileAtomic).
void WriteOutputFile(const std::string& path, const std::string& bytes);

}  // namespace lumetra

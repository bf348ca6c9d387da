#include "tool_files.h"

#include "common/core/file_error.h"
#include "session/core/record_file.h"

namespace lumetra {
namespace {

template <typename Operation>
auto NamingFile(const std::string& path, Operation operation) {
    try {
        return operation();
    } catch (const FileError& e) {
        throw FileError(path + ": " + e.what());
    }
}

}  // namespace

std::vector<SegmentRecord> ReadSessionFile(const std::string& path) {
    return NamingFile(path, [&] { return ReadSession(path); });
}

void WriteSessionFile(const std::string& path, const std::vector<SegmentRecord>& records) {
    NamingFile(path, [&] { WriteSession(path, records); });
}

void WriteOutputFile(const std::string& path, const std::string& bytes) {
    NamingFile(path, [&] { WriteFileAtomic(path, bytes); });
}

}  // namespace lumetra

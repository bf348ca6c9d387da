// SPDX-License-Identifier: GPL-3.0-or-later
#include "srecord_files.h"

#include "common/core/file_error.h"
#include "lqd_dump.h"

namespace lumetra {

SRecordOutputs SRecordOutputsFor(const std::filesystem::path& input,
                                 const std::filesystem::path& folder) {
    // Uses only the file name, so the outputs never land beside the input unless `folder` is its
    // folder.
    const std::string name = input.filename().string();
    // Cuts at the first point, so "fw.v2.sx" gives "fw". A name with no point is used whole.
    const std::string base = name.substr(0, name.find('.'));
    return {folder / (base + ".lqs"), folder / (base + ".lqd")};
}

SRecordConversion ConvertSRecordFile(const std::filesystem::path& input,
                                     const std::filesystem::path& folder,
                                     const AlignmentQuestion& ask) {
    // A read failure throws here, before any output is touched.
    const std::string text = ReadWholeFile(input, kMaxSRecordFileSize);
    SRecordConversion result = ConvertSRecords(text, input.extension().string(), ask);
    const SRecordOutputs outputs = SRecordOutputsFor(input, folder);
    // Errors from remove are dropped, so an output that does not exist is no failure.
    auto removeOutputs = [&outputs] {
        std::error_code ignored;
        std::filesystem::remove(outputs.image, ignored);
        std::filesystem::remove(outputs.dump, ignored);
    };
    // An aborted conversion counts as failed too and also clears the old outputs.
    if (!result.ok()) {
        removeOutputs();
        return result;
    }
    try {
        // The image is written before the dump. If either write throws, both are removed before
        // the error goes on.
        WriteFileAtomic(outputs.image, EncodeImage(result.records));
        WriteFileAtomic(outputs.dump, DumpImage(result.records));
    } catch (const FileError&) {
        removeOutputs();  // an image without its dump would pass for a finished conversion
        throw;
    }
    return result;
}

std::vector<ImageRecord> ReadDeviceImage(const std::filesystem::path& path) {
    // The 1 MiB limit refuses files far larger than any image.
    return DecodeImage(ReadWholeFile(path, kMaxImageFileSize));
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// Converting the S-record file of a full device image (0x8000 up to the end mark at 0xF600,
// 32 data bytes a line) into the .lqs image and its .lqd dump, as Convert SX file does,
// against a plain read and write of the same bytes. Must stay under 20 ms.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "common/core/file_error.h"
#include "firmware/core/srecord_files.h"
#include "support/srecord_lines.h"

namespace {

using namespace lumetra;
namespace fs = std::filesystem;

constexpr std::uint16_t kLineBytes = 32;

// A folder of its own holding Full.sx, removed afterwards.
class FullImageFile {
public:
    FullImageFile() : dir_(fs::temp_directory_path() / ("lumetra_srec_" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
        std::string text = testing::kS0Line;
        for (std::uint32_t address = SectionStart(kFirstSection); address <= SectionStart(kEndSection);
             address += kLineBytes)
            text += testing::SRecordLine('1', static_cast<std::uint16_t>(address),
                                         testing::Bytes(kLineBytes, static_cast<std::uint8_t>(address >> 5)));
        text += testing::kS9Line;
        WriteFileAtomic(path(), text);
    }
    ~FullImageFile() { fs::remove_all(dir_); }
    fs::path dir() const { return dir_; }
    fs::path path() const { return dir_ / "Full.sx"; }

private:
    fs::path dir_;
};

void BM_ConvertFullSRecordImage(benchmark::State& state) {
    FullImageFile input;
    const AlignmentQuestion never = [](const MisalignedLine&) { return AlignmentAnswer::Abort; };
    for (auto _ : state) {
        const SRecordConversion result = ConvertSRecordFile(input.path(), input.dir(), never);
        if (!result.ok()) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result.records.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(input.path())));
}
BENCHMARK(BM_ConvertFullSRecordImage)->Unit(benchmark::kMillisecond);

void BM_PlainReadWriteSRecordText(benchmark::State& state) {
    FullImageFile input;
    const fs::path copy = input.dir() / "Copy.sx";
    for (auto _ : state) {
        const std::string bytes = ReadWholeFile(input.path(), kMaxSRecordFileSize);
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(copy.c_str(), "wb"), &std::fclose);
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size())
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(input.path())));
}
BENCHMARK(BM_PlainReadWriteSRecordText)->Unit(benchmark::kMillisecond);

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Re-coding a full session, as opening and saving do, against the bare file I/O of the
// same 72,000 bytes. The re-coding should stay within twice the bare I/O.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "common/core/file_error.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"

namespace {

using namespace lumetra;
namespace fs = std::filesystem;

// A folder of its own holding a 1600-segment session, removed afterwards.
class FullSession {
public:
    FullSession()
        : dir_(fs::temp_directory_path() / ("lumetra_bench_" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
        std::vector<SegmentRecord> records(kMaxSegments, DefaultSegment('.'));
        RecodeSession(records);
        WriteSession(path(), records);
    }
    ~FullSession() { fs::remove_all(dir_); }
    fs::path path() const { return dir_ / "Full.LM2"; }

private:
    fs::path dir_;
};

void WritePlain(const fs::path& path, const std::string& bytes) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"),
                                                      &std::fclose);
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size())
        throw FileError("write failed");
}

void BM_PlainReadWrite72K(benchmark::State& state) {
    FullSession session;
    for (auto _ : state) {
        std::string bytes = ReadWholeFile(session.path(), 1 << 20);
        WritePlain(session.path(), bytes);
    }
    state.SetBytesProcessed(state.iterations() * kMaxSegments * kRecordSize);
}
BENCHMARK(BM_PlainReadWrite72K);

// The I/O that re-coding does, without the coding: whole read, atomic replace.
void BM_AtomicReadWrite72K(benchmark::State& state) {
    FullSession session;
    for (auto _ : state) {
        std::string bytes = ReadWholeFile(session.path(), 1 << 20);
        WriteFileAtomic(session.path(), bytes);
    }
    state.SetBytesProcessed(state.iterations() * kMaxSegments * kRecordSize);
}
BENCHMARK(BM_AtomicReadWrite72K);

void BM_RecodeSession1600(benchmark::State& state) {
    FullSession session;
    for (auto _ : state) {
        std::vector<SegmentRecord> records = ReadSession(session.path());
        RecodeSession(records);
        WriteSession(session.path(), records);
    }
    state.SetBytesProcessed(state.iterations() * kMaxSegments * kRecordSize);
}
BENCHMARK(BM_RecodeSession1600);

// The coding alone, without files: decode, re-code and encode the same 72,000 bytes.
void BM_RecodeInMemory1600(benchmark::State& state) {
    FullSession session;
    const std::string bytes = ReadWholeFile(session.path(), 1 << 20);
    for (auto _ : state) {
        std::vector<SegmentRecord> records = DecodeSession(bytes);
        RecodeSession(records);
        benchmark::DoNotOptimize(EncodeSession(records));
    }
    state.SetBytesProcessed(state.iterations() * kMaxSegments * kRecordSize);
}
BENCHMARK(BM_RecodeInMemory1600);

}  // namespace

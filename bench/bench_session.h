// SPDX-License-Identifier: GPL-3.0-or-later
// A session for the benchmarks: `count` default segments, re-coded, written in a folder of
// the benchmark's own and opened as the editor opens it; the folder goes with the session.
#pragma once

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "session/core/session_document.h"

namespace lumetra::bench {

// The session sizes every per-session benchmark runs at, so that its growth shows.
inline void SessionSizes(benchmark::internal::Benchmark* b) { b->Arg(100)->Arg(400)->Arg(1600); }

class BenchSession {
public:
    BenchSession(const std::string& name, int count)
        : dir_(std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()))),
          document_(dir_ / "Backup.bak") {
        std::filesystem::create_directories(dir_);
        std::vector<SegmentRecord> records(static_cast<std::size_t>(count), DefaultSegment('.'));
        RecodeSession(records);
        WriteSession(path(), records);
        document_.open(path());
    }
    ~BenchSession() {
        document_.close();
        std::filesystem::remove_all(dir_);
    }
    BenchSession(const BenchSession&) = delete;
    BenchSession& operator=(const BenchSession&) = delete;

    std::filesystem::path path() const { return dir_ / "Session.LM2"; }
    SessionDocument& document() { return document_; }

private:
    std::filesystem::path dir_;
    SessionDocument document_;
};

}  // namespace lumetra::bench

// SPDX-License-Identifier: GPL-3.0-or-later
// Runs files through a fuzz target without libFuzzer: for replaying crash cases and
// corpora with any compiler. Folders are walked for their files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// Reads the whole file as binary and passes its bytes to the target once. A target that finds a
// broken rule aborts the whole process, so reaching the "ok" line means this input passed. Returns
// false only when the file cannot be opened.
bool Replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << file.string() << ": cannot read\n";
        return false;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    std::cout << file.string() << ": " << bytes.size() << " bytes, ok\n";
    return true;
}

}  // namespace

// Exits with 2 when there are no arguments, 1 when any file could not be read or a folder walk
// failed, and 0 otherwise. Any argument that is not a folder goes to Replay, including a path that
// does not exist.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " FILE|FOLDER...\n";
        return 2;
    }
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg = argv[i];
        std::error_code ec;
        if (std::filesystem::is_directory(arg, ec)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(arg, ec))
                if (entry.is_regular_file()) ok = Replay(entry.path()) && ok;
            // The walk stops at its first error and leaves it in ec. Files replayed before the
            // error still ran, but the run as a whole fails.
            if (ec) ok = false, std::cerr << arg.string() << ": " << ec.message() << "\n";
        } else {
            // Replay comes before && so that it still runs after an earlier failure.
            ok = Replay(arg) && ok;
        }
    }
    return ok ? 0 : 1;
}

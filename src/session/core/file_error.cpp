/*
 * Wraps C stdio file access so that every failure becomes a FileError carrying the system's
 * message. WriteFileAtomic writes the bytes to "<target>.saving" and checks write, flush and
 * close, then renames that file over the target, removing the temporary file on any failure.
 * CopyFileAtomic reads the source whole through ReadWholeFile under a 64 MiB cap and hands the
 * bytes to WriteFileAtomic. ReadWholeFile reads in 16 KiB chunks and throws as soon as the total
 * would pass its limit.
 */
#include "file_error.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace lumetra {
namespace {

// Lets unique_ptr close the file on every early throw, so no error path leaks a handle.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

// generic_category turns an errno value into the standard library's wording for it.
std::string SystemErrorText(int errorNumber) {
    return std::error_code(errorNumber, std::generic_category()).message();
}

void WriteFileAtomic(const std::filesystem::path& target, const std::string& bytes) {
    std::filesystem::path temp = target;
    // The temporary file sits in the target's own folder under a fixed name, and opening with "wb"
    // truncates any leftover from an earlier failed save.
    temp += ".saving";
    {
        FilePtr f(std::fopen(temp.string().c_str(), "wb"));
        if (!f) throw FileError(SystemErrorText(errno));
        bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
        // The checks chain through ok, so flush and close still run after a short write, and any
        // failed step leaves ok false.
        ok = std::fflush(f.get()) == 0 && ok;
        // errno is taken before fclose, which may overwrite it; a zero falls back to EIO so the
        // message is never empty.
        int err = errno;
        // release() passes ownership to this fclose, so the deleter does not close the file a
        // second time.
        ok = std::fclose(f.release()) == 0 && ok;
        if (!ok) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            throw FileError(SystemErrorText(err ? err : EIO));
        }
    }
    std::error_code ec;
    // The error_code overload turns a failed rename into a FileError rather than a
    // filesystem_error.
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw FileError(ec.message());
    }
}

void CopyFileAtomic(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Every file the program copies (sessions, albums, tables, device images) is small.
    constexpr std::uintmax_t kLargestCopy = 64u << 20;
    WriteFileAtomic(to, ReadWholeFile(from, kLargestCopy));
}

std::string ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    FilePtr f(std::fopen(path.string().c_str(), "rb"));
    if (!f) throw FileError(SystemErrorText(errno));
    std::string out;
    char chunk[16384];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) {
        // The check runs before appending, so the result never grows past maxBytes; a file of
        // exactly maxBytes is accepted, and with a limit of 0 only an empty file reads.
        if (out.size() + got > maxBytes) throw FileError("File too large");
        out.append(chunk, got);
    }
    // fread returning 0 means either end of file or an error; ferror tells the two apart.
    if (std::ferror(f.get())) throw FileError(SystemErrorText(errno ? errno : EIO));
    return out;
}

}  // namespace lumetra

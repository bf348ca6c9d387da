#include <cerrno>
#include <fcntl.h>

#include "file_calls.h"
#include "file_error.h"

namespace lumetra {

void WriteScratchFile(const std::filesystem::path& path, const std::string& bytes) {
    FileCalls& os = CurrentFileCalls();
    FileHandle file(os.open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.get() < 0) throw FileError(SystemErrorText(errno));
    try {
        TransferAll(bytes.size(), [&](std::size_t done) {
            return os.write(file.get(), bytes.data() + done, bytes.size() - done);
        });
        if (!file.close()) throw FileError(SystemErrorText(errno));
    } catch (const FileError&) {
        file.close();
        os.unlink(path.c_str());
        throw;
    }
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// Readers never wait on a FIFO (or any file that is not a regular one): they refuse it at
// once with "Not a regular file".
#include <functional>
#include <gtest/gtest.h>

#include "album/core/album_file.h"
#include "common/core/file_error.h"
#include "firmware/core/srecord_files.h"
#include "session/core/legacy_session.h"
#include "session/core/record_file.h"
#include "session/core/session_document.h"
#include "sound/core/sound_file.h"
#include "support/fifo.h"
#include "support/temp_folder.h"

namespace lumetra {
namespace {

namespace fs = std::filesystem;

// Each reader gets a fresh FIFO. It must throw a FileError whose message contains "Not a regular
// file". The FIFO must report that no one waited on it, and it must still be a FIFO afterwards,
// not replaced or removed.
TEST(SpecialFiles, EveryReaderRefusesAFifoWithoutWaiting) {
    testing::TempFolder folder;
    const struct {
        const char* name;
        std::function<void(const fs::path&)> read;
    } readers[] = {
        {"whole file", [](const fs::path& p) { ReadWholeFile(p, 1 << 20); }},
        {"file start", [](const fs::path& p) { ReadFileStart(p, 100); }},
        {"session", [](const fs::path& p) { ReadSession(p); }},
        {"record file",
         [](const fs::path& p) { RecordFile(p, RecordFile::Mode::OpenExisting).count(); }},
        {"opening a session",
         [&folder](const fs::path& p) { SessionDocument(folder / "Backup.bak").open(p); }},
        {"album", [](const fs::path& p) { ReadAlbum(p); }},
        {"sound table", [](const fs::path& p) { ReadSoundFile(p); }},
        {"device image", [](const fs::path& p) { ReadDeviceImage(p); }},
        {"old session",
         [&folder](const fs::path& p) { ConvertOldSessionFile(p, folder / "New.Lm2"); }},
    };
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.name);
        testing::Fifo fifo(folder / "pipe");
        // If the reader returns without throwing, error stays empty and the find check below
        // fails.
        std::string error;
        try {
            reader.read(fifo.path());
        } catch (const FileError& e) {
            error = e.what();
        }
        EXPECT_FALSE(fifo.someoneWaited());
        EXPECT_NE(error.find("Not a regular file"), std::string::npos) << error;
        EXPECT_TRUE(fs::is_fifo(fifo.path()));
        // Removed so the next reader can create a FIFO under the same name.
        fs::remove(fifo.path());
    }
}

// For these two readers the message must be exactly "Not a regular file", and returning normally
// is itself a failure.
TEST(SpecialFiles, TheCoreReadersNameTheReason) {
    testing::TempFolder folder;
    testing::Fifo fifo(folder / "pipe");
    // Both lambdas capture the one FIFO by reference, so the wait check below covers both reads.
    for (const auto& read : std::vector<std::function<void()>>{
             [&] { ReadWholeFile(fifo.path(), 100); },
             [&] { RecordFile(fifo.path(), RecordFile::Mode::OpenExisting); },
         }) {
        try {
            read();
            ADD_FAILURE() << "a FIFO was read";
        } catch (const FileError& e) {
            EXPECT_STREQ(e.what(), "Not a regular file");
        }
    }
    EXPECT_FALSE(fifo.someoneWaited());
}

}  // namespace
}  // namespace lumetra

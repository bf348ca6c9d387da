// SPDX-License-Identifier: GPL-3.0-or-later
// A child process for the crash-safety tests: rewrites one target file for ever, switching
// between two contents, through the program's own write path of one kind. The test kills it
// at random moments and checks the target is always one content or the other, whole.
//
//   lumetra_rewrite_child structure|saveas|album|conversion DIR
//
// DIR holds a.LM2 and b.LM2 (sessions), a.LA2 and b.LA2 (albums) or a.lmo and b.lmo (old
// sessions); the target is DIR/target with the kind's extension.
#include <cstdio>
#include <filesystem>
#include <string>

#include "album/core/album_file.h"
#include "session/core/legacy_session.h"
#include "session/core/record_file.h"
#include "session/core/session_document.h"

namespace fs = std::filesystem;
using namespace lumetra;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s structure|saveas|album|conversion DIR\n", argv[0]);
        return 2;
    }
    const std::string kind = argv[1];
    const fs::path dir = argv[2];
    const auto source = [&](bool b, const char* extension) {
        return dir / (std::string(b ? "b" : "a") + extension);
    };
    const std::vector<SegmentRecord> sessions[2] = {ReadSession(source(false, ".LM2")),
                                                    ReadSession(source(true, ".LM2"))};
    const std::vector<std::string> albums[2] = {ReadAlbum(source(false, ".LA2")).paths,
                                                ReadAlbum(source(true, ".LA2")).paths};
    for (unsigned i = 1;; ++i) {
        const bool b = i % 2 == 1;
        if (kind == "structure") {
            SessionDocument doc(dir / "Backup.bak");
            doc.open(dir / "target.LM2");
            doc.replaceRecords(sessions[b]);
            doc.close();
        } else if (kind == "saveas") {
            SessionDocument doc(dir / "Backup.bak");
            doc.open(source(b, ".LM2"));
            doc.saveAs(dir / "target.LM2");
            doc.close();
        } else if (kind == "album") {
            WriteAlbum(dir / "target.LA2", albums[b]);
        } else if (kind == "conversion") {
            ConvertOldSessionFile(source(b, ".lmo"), dir / "target.Lm2");
        } else {
            return 2;
        }
    }
}

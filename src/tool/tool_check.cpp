// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>
#include <string>

#include "check/core/session_check.h"
#include "check_output.h"
#include "common/core/file_error.h"
#include "common/core/file_identity.h"
#include "common/core/number_text.h"
#include "tool_album_input.h"
#include "tool_subcommands.h"

namespace lumetra {
namespace {

// Files made elsewhere may hold more than a session's 1600 records; the check says so.
constexpr std::uintmax_t kLargestCheckedFile = 16u << 20;

// The defaults, changed by each "--threshold NAME=VALUE" in turn; thresholds the check
// cannot measure with are a usage error naming the setting.
CheckThresholds ThresholdsOf(const ToolInvocation& inv) {
    CheckThresholds t;
    for (const std::string& given : inv.valuesOf("--threshold")) {
        const std::size_t equals = given.find('=');
        const std::optional<std::size_t> index =
            ThresholdIndex(std::string_view(given).substr(0, equals));
        if (equals == std::string::npos || !index) {
            std::string names;
            for (const ThresholdSetting& s : ThresholdSettings())
                names += (names.empty() ? "" : ", ") + std::string(s.key);
            throw UsageError("--threshold takes NAME=VALUE with a NAME of " + names + ", not '" +
                             given + "'");
        }
        const std::string name = given.substr(0, equals);
        const std::optional<double> value = ParseNumber(given.substr(equals + 1), inv.decimalSep);
        if (!value)
            throw UsageError("--threshold " + name + ": a number, not '" +
                             given.substr(equals + 1) + "'");
        if (std::optional<std::string> problem = ThresholdProblem(*index, *value, inv.decimalSep))
            throw UsageError("--threshold " + name + ": " + *problem);
        SetThresholdValue(t, *index, *value);
    }
    if (std::optional<std::string> problem = ThresholdsProblem(t, inv.decimalSep))
        throw UsageError("--threshold: " + *problem);
    return t;
}

// Which file a path names, so that one named twice (also through a link) is checked once.
std::string FileKey(const std::string& path) {
    if (const std::optional<FileIdentity> id = IdentityOfPath(path))
        return std::to_string(id->device) + ":" + std::to_string(id->inode);
    return "path:" + path;
}

struct Checking {
    CheckThresholds thresholds;
    char decimalSep = '.';
    std::vector<CheckedFile> files;
    std::string unreadable;  // one line per file that could not be read

    struct Seen {
        std::string key;
        std::optional<std::size_t> records;  // nothing: it could not be read
        std::string place;                   // "session 2 of Mine.LA2", or "" on its own
    };
    std::vector<Seen> seen;

    void cannotRead(const std::string& line) {
        unreadable += (unreadable.empty() ? "" : "\n") + line;
    }

    // The findings of one session file, or where they were given before; `records` gets its
    // number of records, nothing when it could not be read (and there is no report).
    std::optional<CheckedFile> session(const std::string& path, const std::string& place,
                                       std::optional<std::size_t>& records) {
        const std::string key = FileKey(path);
        for (const Seen& s : seen) {
            if (s.key != key) continue;
            records = s.records;
            if (!records) return std::nullopt;  // said once on stderr
            CheckedFile again{path};
            again.checkedAbove = true;
            again.firstPlace = s.place;
            return again;
        }
        std::optional<CheckedFile> file;
        try {
            const std::string bytes = ReadWholeFile(path, kLargestCheckedFile);
            file = CheckedFile{path, CheckSessionBytes(bytes, thresholds, decimalSep)};
            records = bytes.size() / kRecordSize;
        } catch (const FileError& e) {
            cannotRead(path + ": " + e.what());
        }
        seen.push_back({key, records, place});
        return file;
    }

    // The album's heading with whether its sessions fit each memory area together, then
    // each of its sessions under it.
    void album(const std::string& path) {
        std::vector<std::string> entries;
        try {
            entries = AlbumEntryPaths(path);
        } catch (const FileError& e) {
            cannotRead(e.what());
            return;
        }
        CheckedFile file{path};
        std::vector<std::size_t> counts;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            std::optional<std::size_t> records;
            const std::string place = "session " + std::to_string(i + 1) + " of " + path;
            if (std::optional<CheckedFile> checked = session(entries[i], place, records))
                file.sessions.push_back(std::move(*checked));
            if (records) counts.push_back(*records);
        }
        if (counts.size() == entries.size()) file.findings = CheckAlbumFit(counts);
        files.push_back(std::move(file));
    }
};

}  // namespace

int RunCheck(const ToolInvocation& inv, std::ostream& out) {
    inv.require(inv.operands.size(), {"--json", "--strict", "--threshold"});
    if (inv.operands.empty()) throw UsageError("missing operand");
    Checking checking;
    checking.thresholds = ThresholdsOf(inv);
    checking.decimalSep = inv.decimalSep;
    for (const std::string& operand : inv.operands) {
        if (IsAlbumFile(operand)) {
            checking.album(operand);
        } else {
            std::optional<std::size_t> records;
            if (std::optional<CheckedFile> file = checking.session(operand, "", records))
                checking.files.push_back(std::move(*file));
        }
    }
    if (inv.hasFlag("--json"))
        WriteCheckJson(checking.thresholds, checking.files, out);
    else
        WriteCheckText(checking.thresholds, checking.files, inv.decimalSep, out);
    out.flush();
    if (!checking.unreadable.empty()) throw ToolExit(checking.unreadable, 2);
    Tally tally;
    const auto add = [&tally](const CheckedFile& file, const auto& self) -> void {
        const Tally t = TallyOf(file.findings);
        tally.errors += t.errors;
        tally.warnings += t.warnings;
        for (const CheckedFile& session : file.sessions) self(session, self);
    };
    for (const CheckedFile& file : checking.files) add(file, add);
    return tally.errors > 0 || (inv.hasFlag("--strict") && tally.warnings > 0) ? 1 : 0;
}

}  // namespace lumetra

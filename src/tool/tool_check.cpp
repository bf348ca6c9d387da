#include <string>

#include "check/core/session_check.h"
#include "check_output.h"
#include "common/core/file_error.h"
#include "tool_album_input.h"
#include "tool_subcommands.h"

namespace lumetra {
namespace {

// Files made elsewhere may hold more than a session's 1600 records; the check says so.
constexpr std::uintmax_t kLargestCheckedFile = 16u << 20;

struct Checking {
    CheckThresholds thresholds;
    char decimalSep = '.';
    std::vector<CheckedFile> files;
    std::string unreadable;  // one line per file that could not be read

    // The findings of one session file; false when it could not be read.
    bool session(const std::string& path, std::size_t* records = nullptr) {
        try {
            const std::string bytes = ReadWholeFile(path, kLargestCheckedFile);
            files.push_back({path, CheckSessionBytes(bytes, thresholds, decimalSep)});
            if (records) *records = bytes.size() / kRecordSize;
            return true;
        } catch (const FileError& e) {
            unreadable += (unreadable.empty() ? "" : "\n") + path + ": " + e.what();
            return false;
        }
    }

    // Each session of the album, then whether they fit each memory area together.
    void album(const std::string& path) {
        std::vector<std::string> entries;
        try {
            entries = AlbumEntryPaths(path);
        } catch (const FileError& e) {
            unreadable += (unreadable.empty() ? "" : "\n") + std::string(e.what());
            return;
        }
        std::vector<std::size_t> counts;
        bool whole = true;
        for (const std::string& entry : entries) {
            std::size_t records = 0;
            whole = session(entry, &records) && whole;
            counts.push_back(records);
        }
        if (whole) files.push_back({path, CheckAlbumFit(counts)});
    }
};

}  // namespace

int RunCheck(const ToolInvocation& inv, std::ostream& out) {
    inv.require(inv.operands.size(), {"--json", "--strict"});
    if (inv.operands.empty()) throw UsageError("missing operand");
    Checking checking;
    checking.decimalSep = inv.decimalSep;
    for (const std::string& operand : inv.operands) {
        if (IsAlbumFile(operand))
            checking.album(operand);
        else
            checking.session(operand);
    }
    if (inv.hasFlag("--json"))
        WriteCheckJson(checking.thresholds, checking.files, out);
    else
        WriteCheckText(checking.thresholds, checking.files, inv.decimalSep, out);
    out.flush();
    if (!checking.unreadable.empty()) throw ToolExit(checking.unreadable, 2);
    Tally tally;
    for (const CheckedFile& file : checking.files) {
        const Tally t = TallyOf(file.findings);
        tally.errors += t.errors;
        tally.warnings += t.warnings;
    }
    return tally.errors > 0 || (inv.hasFlag("--strict") && tally.warnings > 0) ? 1 : 0;
}

}  // namespace lumetra

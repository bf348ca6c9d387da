// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-tool srec [--strict] [-o DIR] FILE: S-records to the device image and its dump.
#include <filesystem>
#include <stdexcept>

#include "firmware/core/srecord_files.h"
#include "tool_files.h"
#include "tool_subcommands.h"

namespace lumetra {

int RunSrec(const ToolInvocation& inv, std::ostream& out) {
    inv.require(1, {"--strict", "-o"});
    const std::filesystem::path input = inv.operands[0];
    // Output goes to -o if given, otherwise to the input's folder, or to "." for a bare file name.
    const std::filesystem::path folder =
        inv.value("-o").value_or(input.has_parent_path() ? input.parent_path().string() : ".");
    const bool strict = inv.hasFlag("--strict");

    std::string refused;  // the misaligned line that --strict turned into an error
    auto ask = [&](const MisalignedLine& line) {
        std::string notice = AlignmentNoticeText(line);
        // Removes the first CR LF pair so the notice prints on one line.
        notice.replace(notice.find("\r\n"), 2, "");
        // With --strict, the notice is kept for the error message and the conversion is aborted.
        if (strict) {
            refused = notice;
            return AlignmentAnswer::Abort;
        }
        out << input.string() << ": " << notice << "\n";
        // Without --strict, the notice is printed, the line is discarded and the conversion goes
        // on.
        return AlignmentAnswer::Discard;
    };

    const SRecordConversion result =
        NamingFile(input.string(), [&] { return ConvertSRecordFile(input, folder, ask); });
    if (!result.ok()) {
        // An abort comes from the callback above, so its reason is the kept notice; any other
        // failure carries the converter's own error text.
        const std::string reason = result.aborted ? refused + " (--strict)" : result.error;
        throw std::runtime_error(input.string() + ": line " + std::to_string(result.line) + ": " +
                                 reason + " Conversion aborted, nothing written.");
    }
    // The names are derived again from the same input and folder to report what the converter
    // wrote.
    const SRecordOutputs outputs = SRecordOutputsFor(input, folder);
    out << "wrote " << outputs.image.string() << " (" << result.records.size() << " records) and "
        << outputs.dump.string() << "\n";
    return 0;
}

}  // namespace lumetra

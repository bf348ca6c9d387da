// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/core/file_error.h"
#include "exchange/core/exchange_error.h"
#include "exchange/core/exchange_file.h"
#include "exchange/qt/session_json_reader.h"
#include "tool_files.h"
#include "tool_subcommands.h"

namespace lumetra {

// The session as CSV or JSON, to the output file or to standard output.
int RunExport(const ToolInvocation& inv, std::ostream& out) {
    inv.require(1, {"--csv", "--json", "-o"});
    if (inv.hasFlag("--csv") == inv.hasFlag("--json"))
        throw UsageError("give one of --csv and --json");
    const ExchangeFormat format =
        inv.hasFlag("--json") ? ExchangeFormat::Json : ExchangeFormat::Csv;
    const std::vector<SegmentRecord> records = ReadSessionFile(inv.operands[0]);
    std::string text;
    try {
        text = ExportText(records, format);
    } catch (const ExchangeError& e) {
        throw FileError(inv.operands[0] + ": " + e.what());
    }
    if (std::optional<std::string> target = inv.value("-o"))
        WriteOutputFile(*target, text);
    else
        out << text;
    return 0;
}

// A session file from CSV or JSON; nothing is written unless the whole text is good.
int RunImport(const ToolInvocation& inv, std::ostream&) {
    inv.require(1, {"-o"});
    const std::optional<std::string> target = inv.value("-o");
    if (!target) throw UsageError("name the session file to write with -o OUT.LM2");
    const std::string& source = inv.operands[0];
    const std::optional<ExchangeFormat> format = FormatOfName(source);
    if (!format) throw UsageError("'" + source + "' is neither .csv nor .json");
    std::vector<SegmentRecord> records;
    try {
        records = ImportText(ReadExchangeFile(source), *format, inv.decimalSep);
    } catch (const std::exception& e) {
        throw FileError(source + ": " + e.what());
    }
    WriteSessionFile(*target, records);
    return 0;
}

}  // namespace lumetra

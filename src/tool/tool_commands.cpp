// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool_commands.h"

#include <algorithm>
#include <array>
#include <exception>

#include "common/core/printable_text.h"
#include "common/core/program_licence.h"
#include "tool_subcommands.h"

namespace lumetra {
namespace {

constexpr const char* kProgram = "lumetra-tool";

// One row of the command table. The name is matched exactly against the command word, the synopsis
// goes into the usage and help lines, the summary into help, and the handler's return value is the
// exit status.
struct Command {
    const char* name;
    const char* synopsis;
    const char* summary;
    int (*run)(const ToolInvocation&, std::ostream&);
};

// The order of this table is the order of --help and of ToolCommandNames.
constexpr std::array kCommands{
    Command{"new", "new N OUT.LM2", "a session of N default segments (1 to 1600)", RunNew},
    Command{"show", "show [--json] FILE.LM2", "every record: its fields and its 12 device bytes",
            RunShow},
    Command{"recode", "recode FILE.LM2", "re-code every record in place, as saving does",
            RunRecode},
    Command{"export", "export --csv|--json FILE.LM2 [-o OUT]",
            "the session as CSV or JSON, one row or object per segment", RunExport},
    Command{"import", "import FILE.csv|FILE.json -o OUT.LM2",
            "a session file from CSV or JSON, re-coded as saving does", RunImport},
    Command{"convert-lmo", "convert-lmo [--yes] FILE.lmo...", "old sessions to .Lm2 beside them",
            RunConvertLmo},
    Command{"image", "image [--utility] -o OUT.bin INPUT...",
            "the session memory image of an album (.LA2) or of sessions (.LM2)", RunImage},
    Command{"inc", "inc [--utility] -o OUT.inc INPUT...", "the assembler include file of an album",
            RunInc},
    Command{"frames", "frames album|sound|firmware ...",
            "the messages of an upload, one per line, hex (album [--utility] INPUT...; "
            "sound FILE.snd...; firmware [--code] [--prefs] IMAGE.lqs)",
            RunFrames},
    Command{"srec", "srec [--strict] [-o DIR] FILE.sx|FILE.s19", "S-records to .lqs and .lqd",
            RunSrec},
    Command{"sound", "sound synth [options] -o OUT.snd | sound text FILE.snd",
            "a wave table, or the table text of a sound file", RunSound},
    Command{"check", "check [--json] [--strict] [--threshold NAME=VALUE]... FILE.LM2|FILE.LA2...",
            "what the device will really play, what is risky, what will not fit; exit 1 on "
            "errors (with --strict on warnings too), 2 when a file cannot be read",
            RunCheck},
    Command{"print", "print [-o OUT.pdf] [--font NAME] FILE.LM2", "the printed session table as PDF",
            RunPrint},
    Command{"timeline", "timeline [--json] FILE.LM2",
            "what the device will play, one CSV row (or JSON object) per record: times in "
            "seconds, values as the device bytes carry them",
            RunTimeline},
    Command{"graph", "graph -o OUT.png|OUT.svg|OUT.pdf [--width W --height H] FILE.LM2",
            "the session's timeline as a picture (1600 x 600 pixels unless given)", RunGraph},
    Command{"simulate", "simulate [--sensors] [SECONDS]",
            "a simulated Lumetra on a pseudo-terminal; --sensors sends sensor frames", RunSimulate},
    Command{"send", "send --port DEVICE [--timeout SECONDS] album|sound|firmware ...",
            "the same upload as frames, sent to the device with its progress; a device that "
            "reads nothing for SECONDS (10) ends it",
            RunSend},
    Command{"run",
            "run --port DEVICE|--simulate [--segments A-B | --segment N] [--repeat N] "
            "[--speed 4800|19200] [--timeout SECONDS] FILE.LM2",
            "runs the session, a range or one segment on the device as the editor's Run "
            "commands do; --simulate plays it on the built-in simulated Lumetra; a device that "
            "reads nothing for SECONDS (10) ends it",
            RunRun},
};

// A case-sensitive linear search. It returns nullptr for an unknown name, which RunTool turns into
// a usage error.
const Command* FindCommand(const std::string& name) {
    for (const Command& c : kCommands)
        if (name == c.name) return &c;
    return nullptr;
}

// Without a command (parsing failed, none was given, or the name is unknown) the generic "COMMAND
// ..." form is shown.
void PrintUsageLine(std::ostream& err, const Command* command) {
    err << "usage: " << kProgram << " [--decimal-sep ,] "
        << (command ? command->synopsis : "COMMAND ...") << "  (" << kProgram
        << " --help lists the commands)\n";
}

void PrintHelp(std::ostream& out) {
    out << "usage: " << kProgram << " [--decimal-sep ,] COMMAND ...\n\nCommands:\n";
    for (const Command& c : kCommands) {
        // A long synopsis gets its summary on the next line, under the others.
        std::string synopsis = c.synopsis;
        // A synopsis of up to 24 characters is padded to 26, so after the two-space indent its
        // summary starts at column 28. For example, "new N OUT.LM2" has 13 characters and gets 13
        // spaces. A longer synopsis ends its line, and the summary follows on the next line
        // indented 28 spaces.
        if (synopsis.size() > 24) synopsis += "\n" + std::string(28, ' ');
        else synopsis.resize(26, ' ');
        out << "  " << synopsis << c.summary << "\n";
    }
    out << "\nOptions:\n"
           "  --decimal-sep SEP         \".\" (default) or \",\": the decimal separator of\n"
           "                            numbers in text and of new segments' times\n"
           "  --help                    this list\n"
           "  --version                 the program's version\n";
}

}  // namespace

// The names come out in table order.
std::vector<std::string> ToolCommandNames() {
    std::vector<std::string> names;
    for (const Command& c : kCommands) names.emplace_back(c.name);
    return names;
}

int RunTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Declared outside the try so that the usage handler can show the synopsis of the command that
    // failed.
    const Command* command = nullptr;
    try {
        // A UsageError thrown while parsing leaves command null, so only the generic usage line
        // follows it.
        ToolInvocation inv = ParseInvocation(args);
        // Help is answered before anything else, even when a command was given.
        if (inv.help) {
            PrintHelp(out);
            return 0;
        }
        // --version applies only when no command was given.
        if (inv.command.empty() && inv.hasFlag("--version")) {
            out << kProgram << " " << LUMETRA_VERSION << "\n"
                << kCopyrightLine << "\n"
                << kLicenceNotice;
            return 0;
        }
        if (inv.command.empty()) throw UsageError("no command given");
        command = FindCommand(inv.command);
        if (!command) throw UsageError("unknown command '" + inv.command + "'");
        // The handler's return value is the exit status: 0 or 1 from check, for example.
        return command->run(inv, out);
    } catch (const ToolExit& e) {
        err << kProgram << ": " << PrintableText(e.what()) << "\n";
        return e.code;
    } catch (const UsageError& e) {
        err << kProgram << ": " << PrintableText(e.what()) << "\n";
        PrintUsageLine(err, command);
        return 2;
    } catch (const std::exception& e) {
        err << kProgram << ": " << PrintableText(e.what()) << "\n";
        return 1;
    }
}

}  // namespace lumetra

#include "tool_invocation.h"

#include <algorithm>

namespace lumetra {
namespace {

constexpr const char* kDecimalSepOption = "--decimal-sep";

char DecimalSepValue(const std::string& value) {
    if (value != "." && value != ",")
        throw UsageError(std::string(kDecimalSepOption) + " takes \".\" or \",\"");
    return value[0];
}

}  // namespace

bool ToolInvocation::hasFlag(const std::string& flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

void ToolInvocation::require(std::size_t count, const std::vector<std::string>& allowed) const {
    for (const std::string& flag : flags)
        if (std::find(allowed.begin(), allowed.end(), flag) == allowed.end())
            throw UsageError("unknown option " + flag);
    if (operands.size() < count) throw UsageError("missing operand");
    if (operands.size() > count) throw UsageError("unexpected operand " + operands[count]);
}

ToolInvocation ParseInvocation(const std::vector<std::string>& args) {
    ToolInvocation inv;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string sepPrefix = std::string(kDecimalSepOption) + "=";
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (a == "--help" || a == "-h")) {
            inv.help = true;
        } else if (!optionsEnded && a == kDecimalSepOption) {
            if (++i == args.size())
                throw UsageError(std::string(kDecimalSepOption) + " needs a value");
            inv.decimalSep = DecimalSepValue(args[i]);
        } else if (!optionsEnded && a.starts_with(sepPrefix)) {
            inv.decimalSep = DecimalSepValue(a.substr(sepPrefix.size()));
        } else if (!optionsEnded && a.starts_with("--")) {
            inv.flags.push_back(a);
        } else if (inv.command.empty()) {
            // A single dash is no option, so "new -3 X.LM2" reaches the count check.
            inv.command = a;
        } else {
            inv.operands.push_back(a);
        }
    }
    return inv;
}

}  // namespace lumetra

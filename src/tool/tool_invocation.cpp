// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool_invocation.h"

#include <algorithm>
#include <charconv>

namespace lumetra {
namespace {

// This option is kept out of kValueOptions: its value is checked and stored in decimalSep, never
// in values.
constexpr const char* kDecimalSepOption = "--decimal-sep";

char DecimalSepValue(const std::string& value) {
    // Only "." and "," pass, so value[0] is the whole value.
    if (value != "." && value != ",")
        throw UsageError(std::string(kDecimalSepOption) + " takes \".\" or \",\"");
    return value[0];
}

// A value option at args[i], "--name VALUE" (which moves i past the value) or "--name=VALUE".
std::optional<OptionValue> ValueOption(const std::vector<std::string>& args, std::size_t& i) {
    const std::string& a = args[i];
    // The names are tried in list order. An exact match takes the next word, as in "-o out.pdf";
    // "name=" takes the rest of the word, so "--port=ttyS0" gives "ttyS0" and "--port=" gives "".
    for (const std::string& name : kValueOptions) {
        if (a == name) {
            // A value option that is the last word has no value to take.
            if (i + 1 == args.size()) throw UsageError(name + " needs a value");
            // ++i moves the caller's loop past the value word, so that word never becomes an
            // operand.
            return OptionValue{name, args[++i]};
        }
        if (a.starts_with(name + "=")) return OptionValue{name, a.substr(name.size() + 1)};
    }
    return std::nullopt;
}

}  // namespace

bool ToolInvocation::hasFlag(const std::string& flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

std::optional<std::string> ToolInvocation::value(const std::string& name) const {
    std::optional<std::string> found;
    // There is no break, so later entries overwrite earlier ones: "-o a -o b" gives "b".
    for (const OptionValue& v : values)
        if (v.name == name) found = v.value;
    return found;
}

std::vector<std::string> ToolInvocation::valuesOf(const std::string& name) const {
    std::vector<std::string> found;
    for (const OptionValue& v : values)
        if (v.name == name) found.push_back(v.value);
    return found;
}

void ToolInvocation::require(std::size_t count, const std::vector<std::string>& allowed) const {
    const auto known = [&](const std::string& name) {
        return std::find(allowed.begin(), allowed.end(), name) != allowed.end();
    };
    // Options are checked before the operand count, so an unknown option is reported even when the
    // operands are also wrong.
    for (const std::string& flag : flags)
        if (!known(flag)) throw UsageError("unknown option " + flag);
    for (const OptionValue& v : values)
        if (!known(v.name)) throw UsageError("unknown option " + v.name);
    if (operands.size() < count) throw UsageError("missing operand");
    // With count 1 and operands "a b", the message names "b", the first surplus operand.
    if (operands.size() > count) throw UsageError("unexpected operand " + operands[count]);
}

ToolInvocation ToolInvocation::shifted() const {
    if (operands.empty()) throw UsageError("missing operand");
    // Flags, values, decimalSep and help carry over to the sub-command unchanged.
    ToolInvocation sub = *this;
    sub.command = operands.front();
    sub.operands.erase(sub.operands.begin());
    return sub;
}

ToolInvocation ParseInvocation(const std::vector<std::string>& args) {
    ToolInvocation inv;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string sepPrefix = std::string(kDecimalSepOption) + "=";
        // After "--", every word, even "--help" or "-o", becomes the command or an operand.
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (a == "--help" || a == "-h")) {
            // Help does not stop parsing, so later words are still checked and can throw.
            inv.help = true;
        } else if (!optionsEnded && a == kDecimalSepOption) {
            // ++i takes the next word as the value, so "--decimal-sep ," sets ','.
            if (++i == args.size())
                throw UsageError(std::string(kDecimalSepOption) + " needs a value");
            inv.decimalSep = DecimalSepValue(args[i]);
        } else if (!optionsEnded && a.starts_with(sepPrefix)) {
            inv.decimalSep = DecimalSepValue(a.substr(sepPrefix.size()));
        } else if (const std::optional<OptionValue> v =
                       optionsEnded ? std::nullopt : ValueOption(args, i)) {
            inv.values.push_back(*v);
        } else if (!optionsEnded && a.starts_with("--")) {
            // Any other "--" word is kept as a flag for require() to check. A single-dash word
            // other than -h or -o falls through to the command or operands.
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

std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    // from_chars takes a leading minus but no plus sign or spaces, and the whole text must be
    // used: "12" gives 12, while "12x", "" and values beyond int's range give nullopt.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace lumetra

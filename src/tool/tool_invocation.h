// SPDX-License-Identifier: GPL-3.0-or-later
// A lumetra-tool command line taken apart: the command, its operands, its options.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumetra {

// Wrong use of the command line; reported together with the command's usage line.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A command that did its work but ends with an exit code of its own (check: 2 when an
// input could not be read), after the message on stderr.
class ToolExit : public std::runtime_error {
public:
    ToolExit(const std::string& message, int code) : std::runtime_error(message), code(code) {}
    int code;
};

// An option that takes a value, given as "--name VALUE" or "--name=VALUE" ("-o" too).
struct OptionValue {
    std::string name;
    std::string value;
};

struct ToolInvocation {
    std::string command;
    std::vector<std::string> operands;
    std::vector<std::string> flags;     // "--" options other than the global ones
    std::vector<OptionValue> values;    // options of kValueOptions, in command-line order
    char decimalSep = '.';              // for numbers in text
    bool help = false;

    bool hasFlag(const std::string& flag) const;
    // The value of the last `name` option given, or nullopt.
    std::optional<std::string> value(const std::string& name) const;
    // Every value of a repeatable option, in order.
    std::vector<std::string> valuesOf(const std::string& name) const;
    // Throws UsageError unless every flag and value option is one of `allowed` and there are
    // `count` operands.
    void require(std::size_t count, const std::vector<std::string>& allowed = {}) const;
    // The invocation of a sub-command ("frames album ..."): the first operand becomes the
    // command. Throws UsageError when there is none.
    ToolInvocation shifted() const;
};

// The options that take a value; every other "--" word is a flag.
inline const std::vector<std::string> kValueOptions{"-o",        "--port",     "--timeout", "--row",
                                                    "--amp",     "--font",     "--segments",
                                                    "--segment", "--repeat",   "--speed",
                                                    "--width",   "--height",   "--threshold"};

// A whole number written out in full ("12"), or nullopt.
std::optional<int> WholeNumber(const std::string& text);

// Global options may stand anywhere before "--"; throws UsageError.
ToolInvocation ParseInvocation(const std::vector<std::string>& args);

}  // namespace lumetra

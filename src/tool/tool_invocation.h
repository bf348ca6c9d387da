// A lumetra-tool command line taken apart: the command, its operands, its options.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace lumetra {

// Wrong use of the command line; reported together with the command's usage line.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ToolInvocation {
    std::string command;
    std::vector<std::string> operands;
    std::vector<std::string> flags;  // "--" options other than the global ones
    char decimalSep = '.';           // for numbers in text
    bool help = false;

    bool hasFlag(const std::string& flag) const;
    // Throws UsageError unless every flag is one of `allowed` and there are `count` operands.
    void require(std::size_t count, const std::vector<std::string>& allowed = {}) const;
};

// Global options may stand anywhere before "--"; throws UsageError.
ToolInvocation ParseInvocation(const std::vector<std::string>& args);

}  // namespace lumetra

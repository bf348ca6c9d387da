// lumetra-tool print.
#include <stdexcept>

#include "tool_subcommands.h"

namespace lumetra {

int RunPrint(const ToolInvocation&, std::ostream&) { throw std::runtime_error("not built yet"); }

}  // namespace lumetra

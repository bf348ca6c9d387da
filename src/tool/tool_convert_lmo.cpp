// lumetra-tool convert-lmo.
#include <stdexcept>

#include "tool_subcommands.h"

namespace lumetra {

int RunConvertLmo(const ToolInvocation&, std::ostream&) { throw std::runtime_error("not built yet"); }

}  // namespace lumetra

// lumetra-tool inc.
#include <stdexcept>

#include "tool_subcommands.h"

namespace lumetra {

int RunInc(const ToolInvocation&, std::ostream&) { throw std::runtime_error("not built yet"); }

}  // namespace lumetra

// lumetra-tool image.
#include <stdexcept>

#include "tool_subcommands.h"

namespace lumetra {

int RunImage(const ToolInvocation&, std::ostream&) { throw std::runtime_error("not built yet"); }

}  // namespace lumetra

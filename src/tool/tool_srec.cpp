// lumetra-tool srec.
#include <stdexcept>

#include "tool_subcommands.h"

namespace lumetra {

int RunSrec(const ToolInvocation&, std::ostream&) { throw std::runtime_error("not built yet"); }

}  // namespace lumetra

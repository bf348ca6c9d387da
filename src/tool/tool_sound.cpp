// lumetra-tool sound.
#include <stdexcept>

#include "tool_subcommands.h"

namespace lumetra {

int RunSound(const ToolInvocation&, std::ostream&) { throw std::runtime_error("not built yet"); }

}  // namespace lumetra

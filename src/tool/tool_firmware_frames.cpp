// The messages of a firmware upload for lumetra-tool frames and send.
#include <stdexcept>

#include "tool_uploads.h"

namespace lumetra {

std::vector<MessageBytes> FirmwareUploadFrames(const ToolInvocation&) {
    throw std::runtime_error("firmware uploads are not built yet");
}

}  // namespace lumetra

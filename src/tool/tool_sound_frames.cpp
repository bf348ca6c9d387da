// The messages of a sound upload for lumetra-tool frames and send.
#include <stdexcept>

#include "tool_uploads.h"

namespace lumetra {

std::vector<MessageBytes> SoundUploadFrames(const ToolInvocation&) {
    throw std::runtime_error("sound uploads are not built yet");
}

}  // namespace lumetra

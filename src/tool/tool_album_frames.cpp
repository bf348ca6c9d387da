// The messages of a album upload for lumetra-tool frames and send.
#include <stdexcept>

#include "tool_uploads.h"

namespace lumetra {

std::vector<MessageBytes> AlbumUploadFrames(const ToolInvocation&) {
    throw std::runtime_error("album uploads are not built yet");
}

}  // namespace lumetra

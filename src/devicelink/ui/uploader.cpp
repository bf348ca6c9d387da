#include "uploader.h"

#include "common/qt/home_folder.h"
#include "common/ui/file_manager.h"
#include "devicelink/core/upload_messages.h"
#include "devicelink/qt/device_link.h"

namespace lumetra {

Uploader::Uploader(const UploadContext& context)
    : QObject(context.window),
      boxes_(context.boxes),
      home_(context.home),
      link_(context.link),
      lastFolder_(context.lastFolder),
      window_(context.window) {}

void Uploader::runWindow(const std::function<void(FileManager&)>& work, bool openLink) {
    if (openLink) {
        link_.setLinkSpeed(QString::number(CurrentUploadSettings().linkSpeed));
        link_.openPort();
    }
    {
        FileManager window(boxes_, home_.path(), lastFolder_, link_.cancelWaitsFlag(), window_);
        work(window);
    }
    if (openLink) link_.closePort();
    link_.setCancelWaits(false);
}

}  // namespace lumetra

#include "painting_application.h"

namespace lumetra {

PaintingApplication::PaintingApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_.emplace(argc_, argv_);
}

}  // namespace lumetra

// Window tests run on Qt's offscreen platform with one application object for all, the
// editor's own, so a file failure in an event handler is handled as in the program.
#include <gtest/gtest.h>

#include "app/ui/guarded_application.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    lumetra::GuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

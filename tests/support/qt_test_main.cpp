// SPDX-License-Identifier: GPL-3.0-or-later
// Window tests run on Qt's offscreen platform with one application object for all, the
// editor's own, so a file failure in an event handler is handled as in the program.
// LUMETRA_TEST_FONT_POINTS sets the system font's size, as a user's desktop setting would.
#include <QApplication>
#include <QFont>
#include <gtest/gtest.h>

#include "app/ui/guarded_application.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    lumetra::GuardedApplication app(argc, argv);
    if (const double points = qEnvironmentVariable("LUMETRA_TEST_FONT_POINTS").toDouble(); points > 0) {
        QFont font = QApplication::font();
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

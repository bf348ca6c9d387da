// SPDX-License-Identifier: GPL-3.0-or-later
// The reference for the editor's start-up: Qt's own first example, one window with a line
// of text, probed the same way as the editor. The text matters: any window that shows text
// pays for the font set-up, which a blank window never starts.
#include <QApplication>
#include <QPushButton>

#include "first_window_shown.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    lumetra::FirstWindowShown probe;
    QPushButton window("Hello world!");
    window.resize(640, 480);
    window.show();
    return app.exec();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's base: its panels are laid out in twips for an 8-point font. The font is
// set here, before any panel is made, so that every panel measures its captions in the font
// it shows them in and nothing is laid out twice.
#pragma once

#include <QMainWindow>

namespace lumetra {

class FormWindow : public QMainWindow {
public:
    explicit FormWindow(QWidget* parent = nullptr) : QMainWindow(parent) {
        QFont eightPoint = font();
        eightPoint.setPointSizeF(8);
        setFont(eightPoint);
    }
};

}  // namespace lumetra

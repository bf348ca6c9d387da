// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts, pages and pictures need a GUI application, and a script has no display: this one
// runs on the offscreen platform unless the caller chose another, and is made only when the
// program has no application yet. Throws std::runtime_error when the process may not open
// the files Qt needs.
#pragma once

#include <QGuiApplication>
#include <optional>

namespace lumetra {

class PaintingApplication {
public:
    PaintingApplication();

private:
    int argc_ = 1;
    char name_[13] = "lumetra-tool";
    char* argv_[2] = {name_, nullptr};
    std::optional<QGuiApplication> app_;
};

}  // namespace lumetra

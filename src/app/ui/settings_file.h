// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file of the home folder, and the settings the program runs with: read at start
// (written with the first-run defaults when there is none), written back at exit. A file that
// cannot be read is reported and kept as it is for the user to look at; the built-in settings
// are used, and leaving does not write over it.
#pragma once

#include <QCoreApplication>
#include <QString>

#include "app/core/config_file.h"
#include "common/qt/home_folder.h"

namespace lumetra {

class MessageBoxes;

class SettingsFile {
    Q_DECLARE_TR_FUNCTIONS(SettingsFile)

public:
    SettingsFile(const HomeFolder& home, MessageBoxes& boxes) : home_(home), boxes_(boxes) {}

    AppConfig& settings() { return settings_; }
    const AppConfig& settings() const { return settings_; }

    // Starts from `builtIn`, then reads the file over it; `screen` bounds the window's place.
    void read(const AppConfig& builtIn, const ScreenTwips& screen);
    // Writes the settings back, unless the file could not be read at start.
    void write();

private:
    void keepUnreadable(const QString& why);
    void showError(const QString& title, const QString& text);

    HomeFolder home_;
    MessageBoxes& boxes_;
    AppConfig settings_;
    bool keepFile_ = false;
};

}  // namespace lumetra

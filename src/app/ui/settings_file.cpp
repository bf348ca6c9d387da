// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_file.h"

#include <QDir>
#include <QFile>

#include "common/core/file_error.h"
#include "common/qt/core_text.h"
#include "common/ui/message_boxes.h"

namespace lumetra {
// With no file, the user is told, and the defaults are written and then read back like any file.
// If that write failed, the read throws, and the exists check below stays silent because the error
// was already shown.
void SettingsFile::read(const AppConfig& builtIn, const ScreenTwips& screen) {
    settings_ = builtIn;
    const std::filesystem::path path = home_.fsPath(kConfigFileName);
    if (!QFile::exists(home_.file(kConfigFileName))) {
        boxes_.ask({tr("No initialzation file found"), {tr("Need to select Comm Port")},
                    MessageButtons::OkCancel, MessageIcon::None});
        try {
            WriteFileAtomic(path, DefaultConfigText(settings_));
        } catch (const FileError& e) {
            showError(tr("File write ERROR!"), ErrorText(e));
        }
    }
    try {
        // Settings never run to more than a few hundred bytes; anything past 64 KiB is junk.
        std::string text = ReadWholeFile(path, 64 * 1024);
        if (ReadConfigText(text, screen, settings_) == ConfigRead::Damaged)
            keepUnreadable(tr("The file is damaged: it does not hold settings this program can read."));
    } catch (const FileError& e) {
        // A missing file could not be written just now, which was reported.
        if (QFile::exists(home_.file(kConfigFileName))) keepUnreadable(ErrorText(e));
    }
}

// keepFile_ makes write() skip, so the unreadable file survives the exit.
void SettingsFile::keepUnreadable(const QString& why) {
    keepFile_ = true;
    showError(tr("File read ERROR!"), QDir::toNativeSeparators(home_.file(kConfigFileName)) + "\r\n" + why +
                                          "\r\n" + tr("The built-in settings are used; the file is left as it is."));
}

void SettingsFile::write() {
    // A file that failed to read at start is never overwritten.
    if (keepFile_) return;
    try {
        // The write is atomic, so a failure cannot leave a half-written file.
        WriteFileAtomic(home_.fsPath(kConfigFileName), WriteConfigText(settings_));
    } catch (const FileError& e) {
        showError(tr("File write ERROR!"),
                  QDir::toNativeSeparators(home_.file(kConfigFileName)) + "\r\n" + ErrorText(e));
    }
}

void SettingsFile::showError(const QString& title, const QString& text) {
    // Lines are split at CRLF.
    boxes_.ask({title, text.split("\r\n"), MessageButtons::Ok, MessageIcon::Exclamation});
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "srecord_convert_command.h"

#include <QCoreApplication>

#include "common/core/file_error.h"
#include "common/qt/core_text.h"
#include "common/qt/fs_path.h"
#include "common/qt/home_folder.h"
#include "common/ui/file_manager.h"
#include "common/ui/message_boxes.h"
#include "firmware/core/srecord_files.h"

namespace lumetra {
namespace {

QString Tr(const char* text) { return QCoreApplication::translate("SRecordConversion", text); }

// The core texts break lines with CR LF, and each piece becomes one line of the box.
QStringList Lines(const std::string& text) {
    return FromNative(text).split(QStringLiteral("\r\n"));
}

}  // namespace

void RunSRecordConversion(MessageBoxes& boxes, const HomeFolder& home, QString& lastFolder,
                          QWidget* parent) {
    FileManager window(boxes, home.path(), lastFolder, parent);
    FileManagerMode mode;
    mode.caption = Tr("Convert SX file to binary");
    mode.action = Tr("Convert to binary");
    mode.pattern = QStringLiteral("*.sx;*.s19");
    mode.defaultExtension = QStringLiteral(".sx");

    // Ok discards the line and the conversion goes on. Any other answer aborts it.
    const AlignmentQuestion ask = [&boxes](const MisalignedLine& line) {
        const MessageAnswer answer =
            boxes.ask({FromCore(kAlignmentNoticeTitle), Lines(AlignmentNoticeText(line)),
                       MessageButtons::OkCancel, MessageIcon::Exclamation});
        return answer == MessageAnswer::Ok ? AlignmentAnswer::Discard : AlignmentAnswer::Abort;
    };
    window.run(mode, [&](const FileChoice& choice) {
        // Without a name nothing is converted and the window stays.
        if (choice.name.isEmpty()) return false;
        try {
            const SRecordConversion result =
                ConvertSRecordFile(ToFsPath(choice.path()), ToFsPath(home.path()), ask);
            // Returning true closes the window once a file converts. Every failure returns false
            // so another file can be tried.
            if (result.ok()) return true;
            boxes.ask({FromCore(kConversionErrorTitle), Lines(ConversionErrorMessage(result)),
                       MessageButtons::Ok, MessageIcon::Exclamation});
        } catch (const FileError& e) {
            // Read and write failures show as information under the window's caption, not under
            // the conversion error title.
            boxes.ask({mode.caption, {ErrorText(e)}, MessageButtons::Ok, MessageIcon::Information});
        }
        return false;
    });
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_sender.h"

#include <QDir>
#include <QPushButton>

#include "common/core/file_error.h"
#include "common/qt/core_text.h"
#include "common/qt/count_text.h"
#include "common/qt/fs_path.h"
#include "common/ui/file_manager.h"
#include "common/ui/message_boxes.h"
#include "devicelink/core/upload_messages.h"
#include "devicelink/qt/device_link.h"
#include "sound/core/sound_upload.h"
#include "sound_send_frame.h"

namespace lumetra {

// frame_ is created without a parent and is deleted by this class's destructor, so the same send
// list is used by every run of the window.
SoundSender::SoundSender(const UploadContext& context) : Uploader(context), frame_(new SoundSendFrame) {}

SoundSender::~SoundSender() { delete frame_; }

void SoundSender::run() {
    // Each run starts from an empty send list, so tables listed in an earlier run are not sent
    // again.
    frame_->clear();
    runWindow([this](FileManager& window) {
        // An empty name means nothing is chosen and adds nothing; otherwise the name and the path
        // with native separators go to the frame, which holds at most four tables.
        const auto add = [this](const FileChoice& choice) {
            if (!choice.name.isEmpty()) frame_->add(choice.name, QDir::toNativeSeparators(choice.path()));
        };
        // The frame and its Add button outlive each window, so this connection is removed once
        // window.run returns; otherwise every later run would add another connection and one click
        // would list the file more than once.
        const QMetaObject::Connection adding = connect(frame_->addButton(), &QPushButton::clicked,
                                                       &window, [&] { add(window.currentChoice()); });
        FileManagerMode mode;
        mode.activate = add;
        mode.caption = tr("Send Sound files to Lumetra");
        mode.action = tr("Send Sound Data");
        mode.pattern = QStringLiteral("*.snd");
        mode.defaultExtension = QString::fromLatin1(kSoundFileExtension);
        mode.frame = frame_;
        mode.lockName = true;
        // The accept action sends only what is in the frame's list, not the file chosen at that
        // moment.
        window.run(mode, [this](const FileChoice&) {
            send();
            return false;  // the window stays for another send until the user closes it
        });
        disconnect(adding);
    });
}

void SoundSender::send() {
    // A press during a running upload is ignored, so only one upload runs at a time.
    if (uploading()) return;
    const QStringList paths = frame_->paths();
    const QString title = tr("Error sending data to Lumetra");
    if (paths.isEmpty()) {
        boxes_.ask({title, {tr("No sound tables have been selected.")}, MessageButtons::Ok,
                    MessageIcon::Information});
        return;
    }
    if (!link_.isOpen()) {
        boxes_.ask({title, {tr("The serial port could not be opened.")}, MessageButtons::Ok,
                    MessageIcon::Exclamation});
        return;
    }
    // Every file is read before any message is built, so a failure on the third file sends nothing
    // at all.
    std::vector<SoundRecord> tables;
    for (const QString& path : paths) {
        try {
            tables.push_back(ReadSoundFile(ToFsPath(path)));
        } catch (const FileError& e) {
            // A table read halfway would leave the device with a broken sound: nothing is sent.
            boxes_.ask({title, {path, ErrorText(e)}, MessageButtons::Ok, MessageIcon::Exclamation});
            return;
        }
    }
    std::vector<MessageBytes> messages = SoundUploadMessages(tables);
    // The counts are taken now because the messages are moved into the upload on the next line.
    const QString sent = tr("Sound tables sent: %1, %2")
                             .arg(CountText(qint64(tables.size()), tr("table"), tr("tables")),
                                  CountText(qint64(CountDataBlocks(messages)), tr("block"), tr("blocks")));
    // sent is captured by value; when complete is false the status shows the stopped text instead
    // of the counts.
    startUpload(std::move(messages), tr("Sound tables"), [this, sent](bool complete) {
        showStatus(complete ? sent : tr("Sending the sound tables stopped before its end"));
    });
}

}  // namespace lumetra

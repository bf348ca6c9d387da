// SPDX-License-Identifier: GPL-3.0-or-later
// "Send Sound Tables to Lumetra": up to four sound files listed in the file manager's
// "Send Sound Data" mode and loaded into the device from 0xCE00 at the upload speed.
#pragma once

#include "devicelink/ui/uploader.h"

namespace lumetra {

class SoundSendFrame;

class SoundSender : public Uploader {
    Q_OBJECT
public:
    explicit SoundSender(const UploadContext& context);
    ~SoundSender() override;

    // Opens the port, runs the window until the user closes it, closes the port again.
    void run();

private:
    // Sends the listed sound tables; what it sent is reported in the window's status line.
    void send();

    SoundSendFrame* frame_;
};

}  // namespace lumetra

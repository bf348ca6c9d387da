// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware_upload_frame.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace lumetra {

FirmwareUploadFrame::FirmwareUploadFrame(QWidget* parent)
    : QGroupBox(tr("Send Data to Lumetra"), parent),
      newCode_(new QCheckBox(tr("Send New Code"), this)),
      defaultPreferences_(new QCheckBox(tr("Send Default User Preferences"), this)) {
    setObjectName("fraSendData");
    newCode_->setObjectName("chkData2Send(1)");
    defaultPreferences_->setObjectName("chkData2Send(2)");
    // Stacks the two boxes with a stretch below them, so they stay at the top of the frame.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(newCode_);
    layout->addWidget(defaultPreferences_);
    layout->addStretch();
    // A new frame starts as reset() leaves it: both boxes ticked.
    reset();
}

void FirmwareUploadFrame::reset() {
    newCode_->setChecked(true);
    defaultPreferences_->setChecked(true);
}

FirmwareChoice FirmwareUploadFrame::choice() const {
    // Field order of FirmwareChoice: new code first, default preferences second.
    return {newCode_->isChecked(), defaultPreferences_->isChecked()};
}

}  // namespace lumetra

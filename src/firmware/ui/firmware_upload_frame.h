// SPDX-License-Identifier: GPL-3.0-or-later
// fraSendData ("Send Data to Lumetra"): what a firmware upload sends, shown in the file
// manager window beside its lists.
#pragma once

#include <QGroupBox>

#include "firmware/core/firmware_upload_plan.h"

class QCheckBox;

namespace lumetra {

class FirmwareUploadFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit FirmwareUploadFrame(QWidget* parent = nullptr);

    // Both boxes ticked, as every upload window starts.
    void reset();
    FirmwareChoice choice() const;

private:
    QCheckBox* newCode_;             // chkData2Send(1)
    QCheckBox* defaultPreferences_;  // chkData2Send(2)
};

}  // namespace lumetra

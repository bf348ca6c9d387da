// SPDX-License-Identifier: GPL-3.0-or-later
// The about box: program title, version, copyright and licence, and a way to the system
// information program.
#pragma once

#include <QDialog>

#include "system_info.h"

namespace lumetra {

class MessageBoxes;

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(MessageBoxes& messages, QWidget* parent = nullptr,
                SystemInfoLookup systemInfo = DefaultSystemInfoLookup());

private:
    MessageBoxes& messages_;
    SystemInfoLookup systemInfo_;
};

}  // namespace lumetra

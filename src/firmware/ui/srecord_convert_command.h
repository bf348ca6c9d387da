// SPDX-License-Identifier: GPL-3.0-or-later
// Converting S-records: an S-record file chosen in the file manager converted into the device image
// (.lqs) and its dump (.lqd) in the home folder.
#pragma once

#include <QString>

class QWidget;

namespace lumetra {

class HomeFolder;
class MessageBoxes;

// Runs the file manager in the mode "Convert to binary" until the user closes it or a file
// converts. Misaligned lines are asked about, every failure is told through `boxes`.
void RunSRecordConversion(MessageBoxes& boxes, const HomeFolder& home, QString& lastFolder,
                          QWidget* parent);

}  // namespace lumetra

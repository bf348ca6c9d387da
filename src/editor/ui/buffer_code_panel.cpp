// SPDX-License-Identifier: GPL-3.0-or-later
#include "buffer_code_panel.h"

#include <QGridLayout>
#include <QLabel>

#include "common/qt/indexed_name.h"

namespace lumetra {
namespace {

// In the order of the device bytes 33 to 44.
constexpr const char* kHeadings[kDeviceCodeSize] = {
    "Time",     "LFO1 Strt", "LFO1 Fin", "LF #1 Brite", "LF #2 Brite", "Pitch",
    "XtraBits", "Ctrl 1",    "Ctrl 2",   "Ctrl 3",      "LFO2 Strt",   "LFO2 Fin"};

}  // namespace

// Builds one column per device byte, with the heading in row 0 and the value in row 1; each value
// starts at 0 and is named Label44(i).
BufferCodePanel::BufferCodePanel(QWidget* parent) : QFrame(parent) {
    setObjectName("fraBfrCodeVal");
    setFrameShape(QFrame::Box);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    for (int i = 0; i < kDeviceCodeSize; ++i) {
        auto* heading = new QLabel(kHeadings[i], this);
        heading->setAlignment(Qt::AlignCenter);
        auto* value = new QLabel(QStringLiteral("0"), this);
        value->setObjectName(Indexed("Label44", i));
        value->setAlignment(Qt::AlignCenter);
        layout->addWidget(heading, 0, i);
        layout->addWidget(value, 1, i);
        // The value labels are kept here so showCode can reach them by index.
        values_[static_cast<std::size_t>(i)] = value;
    }
}

// Byte i goes to column i, written in decimal by setNum.
void BufferCodePanel::showCode(const DeviceCode& code) {
    for (std::size_t i = 0; i < code.size(); ++i) values_[i]->setNum(code[i]);
}

}  // namespace lumetra

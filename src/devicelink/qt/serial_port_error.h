// SPDX-License-Identifier: GPL-3.0-or-later
// Why a serial port failed, as the program tells it apart.
#pragma once

namespace lumetra {

enum class SerialPortError {
    None,
    DeviceNotFound,  // no such device
    InUse,           // held by another program, or not allowed to open
    // The line failed while open: adapter unplugged, other end of a pseudo-terminal closed,
    // any read or write error. The port is closed by then.
    DeviceGone,
    Other,
};

}  // namespace lumetra

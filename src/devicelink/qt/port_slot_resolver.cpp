// SPDX-License-Identifier: GPL-3.0-or-later
#include "port_slot_resolver.h"

#include <string>
#include <vector>

#include "common/core/file_error.h"
#include "common/qt/home_folder.h"
#include "devicelink/core/port_slots.h"
#include "qt_serial_port.h"

namespace lumetra {
namespace {

PortMap ReadPortsMap(const HomeFolder& home) {
    try {
        return ParsePortsMap(ReadFileStart(home.fsPath(QString::fromLatin1(kPortsMapFileName)),
                                           kPortsMapMaxBytes));
    } catch (const FileError&) {
        return {};  // no map (or not a readable file): the system's ports in order
    }
}

std::vector<std::string> SystemPorts() {
    std::vector<std::string> locations;
    for (const QString& location : SystemSerialPorts()) locations.push_back(location.toStdString());
    return SortPortLocations(std::move(locations));
}

}  // namespace

QString ResolvePortSlot(const HomeFolder& home, int slot) {
    PortMap map = ReadPortsMap(home);
    // Listing the system's ports is slow; a mapped slot does not need it.
    bool mapped = slot >= 1 && slot <= kPortSlotCount && !map[static_cast<std::size_t>(slot - 1)].empty();
    return QString::fromStdString(PortSlotDevice(slot, map, mapped ? std::vector<std::string>() : SystemPorts()));
}

QStringList ResolvePortSlots(const HomeFolder& home) {
    PortMap map = ReadPortsMap(home);
    std::vector<std::string> ports = SystemPorts();
    QStringList devices;
    for (int slot = 1; slot <= kPortSlotCount; ++slot) {
        devices.append(QString::fromStdString(PortSlotDevice(slot, map, ports)));
    }
    return devices;
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// Port slots COM1 ... COM16 on this computer: "Ports.map" in the home folder, else the
// ports the system lists.
#pragma once

#include <QString>
#include <QStringList>

namespace lumetra {

class HomeFolder;

// The device of slot n (1 to 16); empty when there is none.
QString ResolvePortSlot(const HomeFolder& home, int slot);
// The devices of all sixteen slots, element n - 1 for slot n, for the port dialog.
QStringList ResolvePortSlots(const HomeFolder& home);

}  // namespace lumetra

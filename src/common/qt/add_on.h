// The program's add-ons: the parts that need a Qt library the editor does not load at start
// (serial ports, printers, SVG pictures). Each is a shared module beside the program, or in its
// library folder once installed, loaded the first time it is used so that starting the editor
// does not pay for libraries a session may never need. An add-on exports plain functions that
// make its objects; only Qt's and the standard library's types cross its boundary.
#pragma once

#include <QString>

namespace lumetra {

// The address of `symbol` in the add-on `name` (the module lumetra_<name>_addon), loading the
// add-on on first use; nullptr, with `error` saying why, when it cannot be loaded or lacks
// the symbol.
void* AddOnSymbol(const char* name, const char* symbol, QString& error);

template <typename Function>
Function* AddOnFunction(const char* name, const char* symbol, QString& error) {
    return reinterpret_cast<Function*>(AddOnSymbol(name, symbol, error));
}

}  // namespace lumetra

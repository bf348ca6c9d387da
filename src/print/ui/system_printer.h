// The system's printers come from Qt's print support library, which lives in the print
// add-on and is loaded when the user first prints or sets up the printer (common/qt/add_on.h).
// Plain C++ with Qt's types, so nothing of the program's own crosses the module boundary.
#pragma once

#include <QPagedPaintDevice>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace lumetra {

class SystemPrinter {
public:
    virtual ~SystemPrinter() = default;
    // The printer at high resolution, to measure with and paint on.
    virtual QPagedPaintDevice& device() = 0;
    virtual int resolution() const = 0;
    // The print dialog over `window`; true when the user chose to print.
    virtual bool choose(QWidget* window) = 0;
    // The printer reported an error after the last page.
    virtual bool failed() const = 0;
    // Where the pages went: a file the user chose in the print dialog, else the printer.
    virtual QString outputFileName() const = 0;
    virtual QString printerName() const = 0;
};

// The add-on's functions, by the names it exports them under.
using MakeSystemPrinterFunction = SystemPrinter*();
inline constexpr char kMakeSystemPrinterSymbol[] = "lumetra_make_system_printer";
// Whether the system has any printer installed.
using PrinterInstalledFunction = bool();
inline constexpr char kPrinterInstalledSymbol[] = "lumetra_printer_installed";
inline constexpr char kPrintAddOn[] = "print";

// The printer and the check for installed printers, from the loaded add-on.
struct PrintAddOn {
    std::unique_ptr<SystemPrinter> printer;
    std::function<bool()> printerInstalled;
};
// Loads the print add-on; nothing, with `error` saying why, when it cannot be loaded.
std::optional<PrintAddOn> LoadPrintAddOn(QString& error);

}  // namespace lumetra

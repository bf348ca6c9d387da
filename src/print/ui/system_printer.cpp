/*
 * Resolves both exported functions of the print add-on and, only when both are found, returns a
 * newly made printer, owned by the unique_ptr, together with the installed check.
 */
#include "system_printer.h"

#include "common/qt/add_on.h"

namespace lumetra {

std::optional<PrintAddOn> LoadPrintAddOn(QString& error) {
    auto* make = AddOnFunction<MakeSystemPrinterFunction>(kPrintAddOn, kMakeSystemPrinterSymbol, error);
    auto* installed = AddOnFunction<PrinterInstalledFunction>(kPrintAddOn, kPrinterInstalledSymbol, error);
    if (!make || !installed) return std::nullopt;
    return PrintAddOn{std::unique_ptr<SystemPrinter>(make()), installed};
}

}  // namespace lumetra

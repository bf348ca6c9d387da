// The print add-on: the system's printers over QPrinter and Qt's print dialog.
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "print/ui/system_printer.h"

namespace lumetra {
namespace {

// The add-on's SystemPrinter: each call goes to one high-resolution QPrinter, which the print
// dialog sets up in place.
class QtSystemPrinter : public SystemPrinter {
public:
    QPagedPaintDevice& device() override { return printer_; }
    int resolution() const override { return printer_.resolution(); }
    bool choose(QWidget* window) override {
        QPrintDialog dialog(&printer_, window);
        // False when the dialog is cancelled.
        return dialog.exec() == QDialog::Accepted;
    }
    bool failed() const override { return printer_.printerState() == QPrinter::Error; }
    QString outputFileName() const override { return printer_.outputFileName(); }
    QString printerName() const override { return printer_.printerName(); }

private:
    QPrinter printer_{QPrinter::HighResolution};
};

}  // namespace
}  // namespace lumetra

// Exported with unmangled C names so the add-on's entry points can be found by name; each call
// allocates a new printer.
extern "C" Q_DECL_EXPORT lumetra::SystemPrinter* lumetra_make_system_printer() {
    return new lumetra::QtSystemPrinter;
}

// True when the system lists any printer.
extern "C" Q_DECL_EXPORT bool lumetra_printer_installed() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

// The add-ons are found beside the program, as in a build, and a missing one is reported
// by name rather than failing quietly.
#include <gtest/gtest.h>

#include "common/qt/add_on.h"
#include "devicelink/qt/serial_line.h"
#include "print/ui/system_printer.h"
#include "timeline/qt/svg_device.h"

namespace lumetra {
namespace {

TEST(AddOn, EachAddOnIsFoundWithTheFunctionsItExports) {
    const struct {
        const char* addOn;
        const char* symbol;
    } cases[] = {
        {kSerialAddOn, kMakeSerialLineSymbol},
        {kSerialAddOn, kListSerialPortsSymbol},
        {kPrintAddOn, kMakeSystemPrinterSymbol},
        {kPrintAddOn, kPrinterInstalledSymbol},
        {kSvgAddOn, kMakeSvgDeviceSymbol},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_NE(AddOnSymbol(c.addOn, c.symbol, error), nullptr) << c.symbol;
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
}

TEST(AddOn, AMissingAddOnOrFunctionIsReportedByName) {
    QString error;
    EXPECT_EQ(AddOnSymbol("nosuch", "lumetra_anything", error), nullptr);
    EXPECT_TRUE(error.contains("lumetra_nosuch_addon")) << error.toStdString();

    error.clear();
    EXPECT_EQ(AddOnSymbol(kSvgAddOn, "lumetra_nosuch_function", error), nullptr);
    EXPECT_TRUE(error.contains("lumetra_nosuch_function")) << error.toStdString();
}

}  // namespace
}  // namespace lumetra

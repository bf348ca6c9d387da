// fraPrintSetup ("Print Setup"): the printer's font with its italic and bold flags, a sample,
// the width of the table at the size FitPrinterFont chose, and whether the printer's appendix
// (the timeline) follows the table. The choices take effect only with "Apply Font"; "Cancel"
// leaves the printer as it was.
#pragma once

#include <QFont>
#include <array>

#include "common/ui/overlay_panel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace lumetra {

class SessionPrinter;

class PrintSetupFrame : public OverlayPanel {
    Q_OBJECT
public:
    PrintSetupFrame(SessionPrinter& printer, QWidget* parent = nullptr);

    // mnuPrintSetup: the printer's font, every font on offer in Combo1, the sample.
    void showSetup();
    // The font as set up so far.
    const QFont& chosenFont() const { return font_; }

private:
    // A font chosen in Combo1.
    void chooseFont(int index);
    void setStyle(int option, bool on);
    void showFont();

    SessionPrinter& printer_;
    QFont font_;
    QComboBox* Combo1_;
    std::array<QCheckBox*, 2> printOptionBoxes_{};
    QLineEdit* txPrntrSample_;
    QLabel* tableWidthLabel_;
    QCheckBox* appendixBox_;  // chkPrintAppendix, shown when the printer has an appendix
};

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The "Print Setup" panel: the printer's font with its italic and bold flags, a sample,
// the width of the table at the size fitted to the page, and whether the printer's appendix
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

    // Opens the setup with the printer's font, every font on offer in the list, the sample.
    void showSetup();
    // The font as set up so far.
    const QFont& chosenFont() const { return font_; }

private:
    // A font chosen in the list.
    void chooseFont(int index);
    void setStyle(int option, bool on);
    void showFont();

    SessionPrinter& printer_;
    QFont font_;
    QComboBox* fontList_;
    std::array<QCheckBox*, 2> printOptionBoxes_{};
    QLineEdit* sampleText_;
    QLabel* tableWidthLabel_;
    QCheckBox* appendixBox_;  // chkPrintAppendix, shown when the printer has an appendix
};

}  // namespace lumetra

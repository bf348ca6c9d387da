// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_setup_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/qt/indexed_name.h"
#include "session_printer.h"

namespace lumetra {
namespace {

// These are indices into printOptionBoxes_, in the same order as the captions below.
enum PrintOption { Italic = 0, Bold = 1 };

}  // namespace

PrintSetupFrame::PrintSetupFrame(SessionPrinter& printer, QWidget* parent)
    : OverlayPanel(parent),
      printer_(printer),
      fontList_(new QComboBox(this)),
      sampleText_(new QLineEdit(tr("A a  B b C c"), this)),
      tableWidthLabel_(new QLabel(this)),
      appendixBox_(new QCheckBox(this)) {
    setObjectName("fraPrintSetup");
    fontList_->setObjectName("Combo1");
    const char* captions[] = {"Set Font Italic", "Set Font Bold"};
    for (int i = 0; i < 2; ++i) {
        printOptionBoxes_[i] = new QCheckBox(tr(captions[i]), this);
        printOptionBoxes_[i]->setObjectName(Indexed("chkPrintOpt", i));
        // Each box's lambda keeps its own index, so toggling calls setStyle with Italic or Bold.
        connect(printOptionBoxes_[i], &QCheckBox::toggled, this, [this, i](bool on) { setStyle(i, on); });
    }
    sampleText_->setObjectName("txPrntrSample");
    sampleText_->setReadOnly(true);
    tableWidthLabel_->setObjectName("lblSW");
    auto* sample = new QGroupBox(tr("Sample "), this);
    (new QVBoxLayout(sample))->addWidget(sampleText_);
    auto* note = new QLabel(
        tr("Note* The Font Size is automatically adjusted to maximize  the width of the printed session table."), this);
    note->setWordWrap(true);
    auto* apply = new QPushButton(tr("Apply Font"), this);
    apply->setObjectName("cmdSelectFont");
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName("cmdEndPrintSetup");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Print Setup"), this));
    layout->addWidget(fontList_);
    for (QCheckBox* box : printOptionBoxes_) layout->addWidget(box);
    layout->addWidget(sample);
    auto* width = new QHBoxLayout;
    width->addWidget(new QLabel(tr("Printed table width (twips):"), this));
    width->addWidget(tableWidthLabel_, 1);
    layout->addLayout(width);
    layout->addWidget(note);
    appendixBox_->setObjectName("chkPrintAppendix");
    layout->addWidget(appendixBox_);
    layout->addWidget(apply);
    layout->addWidget(cancel);
    setFixedWidth(320);
    // The style boxes were made after the sample and the appendix box below them.
    setTabOrder(fontList_, printOptionBoxes_[Italic]);
    setTabOrder(printOptionBoxes_[Italic], printOptionBoxes_[Bold]);

    connect(fontList_, &QComboBox::activated, this, &PrintSetupFrame::chooseFont);
    // Apply hands the printer font_ and the list position. Cancel only hides the frame; font_ is
    // reloaded from the printer on the next showSetup, so edits made before Cancel are dropped.
    connect(apply, &QPushButton::clicked, this, [this] {
        printer_.setFont(font_, fontList_->currentIndex());
        printer_.setAppendixPrinted(appendixBox_->isChecked());
        hide();
    });
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
}

void PrintSetupFrame::showSetup() {
    // The working font starts as the printer's font each time.
    font_ = printer_.font();
    {
        // Signals are blocked so that refilling the list does not run chooseFont. If the family is
        // not listed, findText gives -1 and no item is current.
        const QSignalBlocker quietList(fontList_);
        fontList_->clear();
        fontList_->addItems(QFontDatabase::families());
        fontList_->setCurrentIndex(fontList_->findText(font_.family()));
    }
    for (int i : {Italic, Bold}) {
        // Blocked so that setting a box does not run setStyle and refit the font.
        const QSignalBlocker quiet(printOptionBoxes_[i]);
        printOptionBoxes_[i]->setChecked(i == Italic ? font_.italic() : font_.bold());
    }
    const auto& appendix = printer_.appendix();
    // The appendix box appears only when the printer has an appendix.
    appendixBox_->setVisible(appendix.has_value());
    if (appendix) {
        appendixBox_->setText(appendix->caption);
        appendixBox_->setChecked(appendix->printed);
    }
    showFont();
    showOver({});
}

void PrintSetupFrame::chooseFont(int index) {
    const QString name = fontList_->itemText(index);
    // An empty item name is ignored.
    if (name.isEmpty()) return;
    // When the font cannot be fitted, the list quietly goes back to font_'s family.
    if (!printer_.fitPrinterFont(name, font_)) {
        const QSignalBlocker quietList(fontList_);
        fontList_->setCurrentIndex(fontList_->findText(font_.family()));
    }
    showFont();
}

void PrintSetupFrame::setStyle(int option, bool on) {
    option == Italic ? font_.setItalic(on) : font_.setBold(on);
    // Bold letters are wider: the size that fits may change.
    printer_.fitPrinterFont({}, font_);
    showFont();
}

// The sample and the table width both follow font_, the width in twips as given by the printer.
void PrintSetupFrame::showFont() {
    sampleText_->setFont(font_);
    tableWidthLabel_->setText(QString::number(printer_.tableWidthTwips(font_)));
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "print/ui/session_printer.h"
#include "support/editor_window_fixture.h"

namespace lumetra {
namespace {

// Every test starts on a new session named "3", with the printer check returning false, so
// printing goes to a PDF file.
class PrintWindowTest : public test::EditorWindowTest {
protected:
    PrintWindowTest() {
        newSession("3");
        window->sessionPrinter()->setPrinterCheck([] { return false; });
    }
    QString pdf(const QString& name) const { return dir.filePath(name); }
    // Reads the first five bytes, or returns empty if the file cannot be opened. A real PDF starts
    // with "%PDF-".
    QByteArray start(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.read(5) : QByteArray();
    }
    QComboBox* fontList() { return find<QComboBox>("Combo1"); }
};

// For each action: enabled while a session is open, disabled once it closes. A new session is then
// opened for the next round.
TEST_F(PrintWindowTest, PrintAndPrinterSetupNeedAnOpenSession) {
    for (const char* name : {"mnuPrintSeshn", "mnuPrintSetup"}) {
        EXPECT_TRUE(action(name)->isEnabled()) << name;
        action("mnuCloseFile")->trigger();
        EXPECT_FALSE(action(name)->isEnabled()) << name;
        newSession("3");
    }
}

// The answer "Table" has no extension, yet the file written is Table.pdf. No message box is raised
// on this path.
TEST_F(PrintWindowTest, WithoutAPrinterTheTableGoesToThePdfFileNamed) {
    test::AnswerFileManager("Table");
    action("mnuPrintSeshn")->trigger();
    EXPECT_EQ(start(pdf("Table.pdf")), "%PDF-");
    EXPECT_TRUE(boxes.asked.isEmpty());
    // The main window says where the table went and how long it is.
    auto* status = find<QLabel>("lblStatus");
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->text(), "Printed 1 page to " + QDir::toNativeSeparators(pdf("Table.pdf")));
}

// The old file is written again before each round. Answering No leaves its "old" bytes in place,
// and only Yes replaces them with a PDF.
TEST_F(PrintWindowTest, AnExistingPdfIsReplacedOnlyWhenTheUserAgrees) {
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        {
            QFile old(pdf("Table.pdf"));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        boxes.asked.clear();
        boxes.answers = {answer};
        test::AnswerFileManager("Table.pdf");
        action("mnuPrintSeshn")->trigger();
        ASSERT_EQ(boxes.asked.size(), 1);
        EXPECT_EQ(boxes.asked[0].lines, (QStringList{"File already exists !", "Do you wish to overwrite it?"}));
        EXPECT_EQ(start(pdf("Table.pdf")), answer == MessageAnswer::Yes ? "%PDF-" : "old");
    }
}

// A directory named Table.pdf passes the overwrite question (answered Yes) but cannot be written
// as a file, so a second box titled "Printing Error" follows with a non-empty text.
TEST_F(PrintWindowTest, AFileThatCannotBeWrittenEndsInPrintingError) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("Table.pdf"));
    boxes.answers = {MessageAnswer::Yes};  // overwrite
    test::AnswerFileManager("Table.pdf");
    action("mnuPrintSeshn")->trigger();
    ASSERT_EQ(boxes.asked.size(), 2);
    EXPECT_EQ(boxes.asked[1].title, "Printing Error");
    EXPECT_FALSE(boxes.asked[1].text().isEmpty());
}

// The font list must have entries, and its current entry must be the family the printer actually
// uses. The check boxes and sample mirror the stored settings, and the end button hides the frame.
TEST_F(PrintWindowTest, PrinterSetupShowsThePrintersFontAndTheFontsOnOffer) {
    action("mnuPrintSetup")->trigger();
    auto* frame = find<QWidget>("fraPrintSetup");
    ASSERT_TRUE(frame && frame->isVisible());
    EXPECT_GT(fontList()->count(), 0);
    // The settings' font as it prints, one of the installed families.
    EXPECT_GE(fontList()->currentIndex(), 0);
    EXPECT_EQ(fontList()->currentText(), window->sessionPrinter()->font().family());
    EXPECT_EQ(find<QCheckBox>("chkPrintOpt(0)")->text(), "Set Font Italic");
    EXPECT_EQ(find<QCheckBox>("chkPrintOpt(1)")->isChecked(), window->config().printerFont.bold);
    EXPECT_EQ(find<QLineEdit>("txPrntrSample")->text(), "A a  B b C c");
    find<QPushButton>("cmdEndPrintSetup")->click();
    EXPECT_FALSE(frame->isVisible());
}

// The requested family is not installed, so the list shows another, valid entry instead of that
// name.
TEST_F(PrintWindowTest, AFontNoLongerInstalledShowsAsTheOneThatStandsInForIt) {
    window->sessionPrinter()->setFont(QFont("No Such Font Anywhere", 10), 3);
    action("mnuPrintSetup")->trigger();
    EXPECT_NE(fontList()->currentText(), "No Such Font Anywhere");
    EXPECT_GE(fontList()->currentIndex(), 0);
}

// The first round closes without applying, so the stored name and bold stay as before. The second
// applies, so the config takes the family, bold, the fitted sample size and the list position.
TEST_F(PrintWindowTest, AChosenFontIsFittedAndKeptOnlyWhenApplied) {
    const PrinterFontSetting before = window->config().printerFont;
    for (const char* button : {"cmdEndPrintSetup", "cmdSelectFont"}) {
        action("mnuPrintSetup")->trigger();
        const int index = fontList()->findText("DejaVu Serif");
        ASSERT_GE(index, 0);
        fontList()->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which normally follows a user's choice, so the
        // signal is emitted by hand to trigger the fitting.
        emit fontList()->activated(index);
        find<QCheckBox>("chkPrintOpt(1)")->setChecked(true);
        const QFont sample = find<QLineEdit>("txPrntrSample")->font();
        EXPECT_EQ(sample.family(), "DejaVu Serif");
        EXPECT_TRUE(sample.bold());
        EXPECT_GE(sample.pointSize(), 3);
        EXPECT_LE(sample.pointSize(), 24);
        EXPECT_GT(find<QLabel>("lblSW")->text().toInt(), 0);
        find<QPushButton>(button)->click();
        const PrinterFontSetting& kept = window->config().printerFont;
        if (QString(button) == "cmdEndPrintSetup") {
            EXPECT_EQ(kept.name, before.name);
            EXPECT_EQ(kept.bold, before.bold);
        } else {
            EXPECT_EQ(kept.name, "DejaVu Serif");
            EXPECT_TRUE(kept.bold);
            EXPECT_EQ(kept.size, sample.pointSize());
            EXPECT_EQ(kept.listPosition, index);
        }
    }
    EXPECT_TRUE(boxes.asked.isEmpty());
}

}  // namespace
}  // namespace lumetra

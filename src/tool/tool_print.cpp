// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-tool print: the session table as the editor prints it, to a PDF file.
#include <QFontDatabase>
#include <QPageLayout>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "common/core/file_error.h"
#include "print/core/print_document.h"
#include "print/core/print_font_fit.h"
#include "print/qt/session_page_painter.h"
#include "painting_application.h"
#include "tool_files.h"
#include "tool_subcommands.h"

namespace lumetra {
namespace {

QFont ChosenFont(const std::optional<std::string>& name) {
    // Without --font, the platform's general system font is used.
    if (!name) return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QString family = QString::fromStdString(*name);
    // The family lookup ignores case, but the QFont is made from the name as typed.
    if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive))
        throw std::runtime_error("no font named '" + *name + "'");
    return QFont(family);
}

}  // namespace

int RunPrint(const ToolInvocation& inv, std::ostream& out) {
    inv.require(1, {"-o", "--font"});
    const std::filesystem::path input = inv.operands[0];
    const std::vector<SegmentRecord> records = ReadSessionFile(input.string());
    // -o wins when given; otherwise the input path gets a .pdf extension, so "a/show.LM2" gives
    // "a/show.pdf".
    const std::string output =
        inv.value("-o").value_or(std::filesystem::path(input).replace_extension(".pdf").string());

    // This is created before the font lookup and the painting below, and it lasts until the
    // function returns.
    const PaintingApplication painting;

    QFont font = ChosenFont(inv.value("--font"));
    const QPageLayout layout = PdfPageLayout();
    // A fit of 0 means the font cannot be used. The message's two parts are joined into one error
    // line.
    if (FitPdfFont(font, layout) == 0) {
        const auto message = UnusablePrintFontMessage(font.family().toStdString());
        throw std::runtime_error(message[0] + "; " + message[1]);
    }
    // The document is titled with the input's file name only, without its directory.
    const PrintDocument doc =
        BuildPrintDocument(RecordsOf(records), input.filename().string(), inv.decimalSep);
    const QString error = SaveSessionPdf(output, doc, font, layout);
    // An empty error string means the PDF was saved.
    if (!error.isEmpty()) throw FileError(output + ": " + error.toStdString());
    // On success, the only output is the path of the PDF, including when it was derived from the
    // input name.
    out << output << "\n";
    return 0;
}

}  // namespace lumetra

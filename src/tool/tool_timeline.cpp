// SPDX-License-Identifier: GPL-3.0-or-later
// lumetra-tool timeline and graph: what the device will play, as a table and as a picture.
#include <QFontDatabase>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "common/core/file_error.h"
#include "common/core/printable_text.h"
#include "common/qt/fs_path.h"
#include "exchange/core/json_text.h"
#include "painting_application.h"
#include "timeline/core/timeline_table.h"
#include "timeline/qt/timeline_picture.h"
#include "tool_files.h"
#include "tool_subcommands.h"

namespace lumetra {
namespace {

// Writes a JSON array with one object per row, its keys taken from kTimelineColumns. Missing cells
// become null, text columns are quoted, and the other cells go out as their text unquoted. With no
// rows the output is "[\n]\n".
void WriteTimelineJson(const Timeline& timeline, std::ostream& out) {
    out << "[";
    const std::vector<TimelineRow> rows = TimelineRows(timeline);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Only rows after the first are preceded by a comma.
        out << (r ? ",\n " : "\n ") << "{";
        for (std::size_t c = 0; c < kTimelineColumns.size(); ++c) {
            const std::optional<std::string>& cell = rows[r][c];
            out << (c ? ", " : "") << JsonString(kTimelineColumns[c]) << ": "
                << (!cell             ? std::string("null")
                    : IsTextColumn(c) ? JsonString(*cell)
                                      : *cell);
        }
        out << "}";
    }
    out << "\n]\n";
}

// Returns the fallback when the option is absent. The one-argument WholeNumber from the included
// headers only parses; range limits are checked afterwards by PictureSizeProblem.
int SizeOption(const ToolInvocation& inv, const char* name, int fallback) {
    const std::optional<std::string> text = inv.value(name);
    if (!text) return fallback;
    const std::optional<int> value = WholeNumber(*text);
    if (!value) throw UsageError(std::string(name) + " needs a number of pixels");
    return *value;
}

}  // namespace

int RunTimeline(const ToolInvocation& inv, std::ostream& out) {
    inv.require(1, {"--json"});
    const Timeline timeline = BuildTimeline(ReadSessionFile(inv.operands[0]), inv.decimalSep);
    if (inv.hasFlag("--json"))
        WriteTimelineJson(timeline, out);
    else
        out << PrintableText(TimelineCsv(timeline));  // typed times may hold control bytes
    return 0;
}

int RunGraph(const ToolInvocation& inv, std::ostream& out) {
    inv.require(1, {"-o", "--width", "--height"});
    const std::optional<std::string> output = inv.value("-o");
    if (!output) throw UsageError("graph needs -o OUT.png, OUT.svg or OUT.pdf");
    // The name's own bytes, also where they are not UTF-8.
    const QString path = FromFsPath(std::filesystem::path(*output));
    if (!IsTimelinePictureName(path))
        throw UsageError("the picture's name must end in .png, .svg or .pdf");
    const QSize size(SizeOption(inv, "--width", kDefaultPictureWidth),
                     SizeOption(inv, "--height", kDefaultPictureHeight));
    // The size is checked before the session file is read, so a bad size fails without touching
    // the file.
    if (const QString why = PictureSizeProblem(size); !why.isEmpty())
        throw std::runtime_error(why.toStdString());
    const Timeline timeline = BuildTimeline(ReadSessionFile(inv.operands[0]), inv.decimalSep);

    // Lives until the function returns, so it spans the SaveTimelinePicture call.
    const PaintingApplication painting;
    const QString error =
        SaveTimelinePicture(path, timeline, WholeSession(timeline.totalTenths), {}, size,
                            QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    // The error text goes out in the local 8-bit encoding, after the name as typed.
    if (!error.isEmpty()) throw FileError(*output + ": " + error.toLocal8Bit().toStdString());
    // On success only the output name is printed.
    out << *output << "\n";
    return 0;
}

}  // namespace lumetra

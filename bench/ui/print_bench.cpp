// SPDX-License-Identifier: GPL-3.0-or-later
// Printing a full session (1600 segments, every special kind among them) to a PDF file with
// the font fitted to the page, as File > Print does without a printer. Reported, no target.
#include <QFontDatabase>
#include <QPageLayout>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "common/qt/fs_path.h"
#include "print/core/print_document.h"
#include "print/qt/session_page_painter.h"

namespace {

using namespace lumetra;

// Builds a full session with every special kind: a supplemental record wherever n % 100 == 50, and
// a biofeedback pair starting wherever n % 100 == 0. For example, records 100 and 101 hold the
// pair, and the next record is 102.
std::vector<SegmentRecord> FullSession() {
    std::vector<SegmentRecord> records;
    // The pair is built once, then copied in at each hundred.
    const auto [bf1, bf2] = BiofeedbackRecords(BiofeedbackSettings{}, 1);
    while (records.size() < static_cast<std::size_t>(kMaxSegments)) {
        const auto n = static_cast<int>(records.size()) + 1;
        if (n % 100 == 50) {
            records.push_back(SupplementalRecord(SupplementalSettings{}, 0));
        } else if (n % 100 == 0) {
            records.push_back(bf1);
            records.push_back(bf2);
        } else {
            records.push_back(DefaultSegment('.'));
        }
    }
    // With 1600 segments, the pair pushed at n == 1600 makes 1601 records, so the resize drops its
    // second half.
    records.resize(kMaxSegments);
    // Numbers every record by its position, since the copied records keep whatever SegNum they
    // were built with.
    for (int n = 1; n <= kMaxSegments; ++n) records[n - 1].SegNum = static_cast<std::int16_t>(n);
    return records;
}

void BM_PrintFullSessionToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    const std::vector<SegmentRecord> records = FullSession();
    const SessionRecords session = RecordsOf(records);
    const QPageLayout layout = PdfPageLayout();
    for (auto _ : state) {
        // The font is fetched fresh each round, so every fit starts from the system font and is
        // timed as part of each print.
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        FitPdfFont(font, layout);
        const QString error =
            SaveSessionPdf(ToFsPath(dir.filePath("Full.pdf")), BuildPrintDocument(session, "Full.LM2", '.'), font, layout);
        if (!error.isEmpty()) state.SkipWithError(error.toStdString().c_str());
    }
}
BENCHMARK(BM_PrintFullSessionToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

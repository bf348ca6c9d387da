// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_document.h"

#include "editor/core/table_records.h"

namespace lumetra {

PrintDocument BuildPrintDocument(const SessionRecords& records, std::string_view sessionName,
                                 char decimalSep) {
    PrintDocument doc;
    doc.title = PrintTitleRow(sessionName, SessionTimeTotals(records, records.total).throughSlider);
    for (int n = 1; n <= records.total; ++n) {
        const SegmentRecord record = records.read(n);
        if (record.isRegular()) {
            // A regular record extends the last block when that is a regular run; at the start or
            // after a special block a new run opens under the regular header.
            if (doc.blocks.empty() || doc.blocks.back().unbroken)
                doc.blocks.push_back({RegularPrintHeader(), {}, false});
            doc.blocks.back().rows.push_back(RegularPrintRow(record, decimalSep));
        } else if (record.kind() == SegmentKind::Supplemental) {
            // A record that loads as nothing adds no block.
            if (auto s = LoadSupplemental(record))
                doc.blocks.push_back({{}, SupplementalPrintBlock(*s, decimalSep), true});
        } else if (record.kind() == SegmentKind::Biofeedback1 && n < records.total) {
            // A pair needs the next record, so the last cannot start one; once loaded, n skips the
            // pair's second record.
            if (auto s = LoadBiofeedback(record, records.read(n + 1))) {
                doc.blocks.push_back({{}, BiofeedbackPrintBlock(*s, decimalSep), true});
                ++n;
            }
        }
    }
    return doc;
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// A session as the printout's blocks: the title, then runs of regular segments under their
// header and each special segment as a block of its own.
#pragma once

#include <string_view>
#include <vector>

#include "editor/core/table_records.h"
#include "print_rows.h"

namespace lumetra {

struct PrintBlock {
    // Printed before the rows, and again at the top of a page the rows continue on.
    std::vector<PrintRow> header;
    std::vector<PrintRow> rows;
    // Never split across pages (a special segment's few rows).
    bool unbroken = false;

    bool operator==(const PrintBlock&) const = default;
};

struct PrintDocument {
    PrintRow title;
    std::vector<PrintBlock> blocks;
};

// Every record in order. The title holds the session's name and its playing time as the
// main window shows them. A biofeedback record that is not part of a whole pair has nothing
// to print and is left out.
PrintDocument BuildPrintDocument(const SessionRecords& records, std::string_view sessionName,
                                 char decimalSep);

}  // namespace lumetra

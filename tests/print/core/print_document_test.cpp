// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "print/core/print_document.h"

namespace lumetra {
namespace {

// A regular segment of 20 seconds as the device plays it.
SegmentRecord Regular(std::int16_t n) {
    // Starts from the default segment, so only the number, time and code bits set below differ
    // between the records the tests build.
    SegmentRecord r = DefaultSegment('.');
    r.SegNum = n;
    // Four of these make the 00:01:20 that the first test expects in the title, so the
    // supplemental and biofeedback records there must add no time.
    r.TimeCode = 200;
    r.CodeBits = 0;
    return r;
}

SessionRecords Records(const std::vector<SegmentRecord>& records) {
    return RecordsOf(records);
}

TEST(BuildPrintDocument, GroupsRegularRunsAndGivesEachSpecialSegmentItsBlock) {
    // Made with 5, the position the pair's first record takes below, right after Regular(4) and
    // before Regular(7).
    const auto [bf1, bf2] = BiofeedbackRecords(BiofeedbackSettings{}, 5);
    const std::vector<SegmentRecord> records{
        Regular(1), Regular(2), SupplementalRecord(SupplementalSettings{}, 3), Regular(4), bf1, bf2, Regular(7)};
    const PrintDocument doc = BuildPrintDocument(Records(records), "Relax.LM2", '.');
    EXPECT_EQ(doc.title, PrintTitleRow("Relax.LM2", "00:01:20"));
    ASSERT_EQ(doc.blocks.size(), 5u);
    // Special blocks keep their header lines among their rows and leave header empty, so they
    // count 3 and 6 rows, while regular runs count only their segments.
    const struct {
        bool unbroken;
        std::size_t rows;
        std::string firstRowNumber;  // field 1
    } expected[] = {{false, 2, "1"}, {true, 3, ""}, {false, 1, "4"}, {true, 6, ""}, {false, 1, "7"}};
    for (std::size_t i = 0; i < doc.blocks.size(); ++i) {
        const PrintBlock& block = doc.blocks[i];
        EXPECT_EQ(block.unbroken, expected[i].unbroken) << i;
        EXPECT_EQ(block.rows.size(), expected[i].rows) << i;
        EXPECT_EQ(block.header.empty(), block.unbroken) << i;
        if (!block.unbroken) {
            // Field 1 of a regular row holds its segment number, so the runs start at 1, 4 and 7,
            // split by the special blocks.
            EXPECT_EQ(block.rows.front()[1], expected[i].firstRowNumber) << i;
        }
    }
    EXPECT_EQ(doc.blocks[0].header, RegularPrintHeader());
    EXPECT_EQ(doc.blocks[1].rows.front(), SupplementalPrintHeader().front());
    EXPECT_EQ(doc.blocks[3].rows.front(), BiofeedbackPrintHeader().front());
}

TEST(BuildPrintDocument, LeavesOutBiofeedbackRecordsOutsideAWholePair) {
    const auto [bf1, bf2] = BiofeedbackRecords(BiofeedbackSettings{}, 2);
    const struct {
        const char* name;
        std::vector<SegmentRecord> records;
    } cases[] = {
        {"second record alone", {Regular(1), bf2, Regular(3)}},
        {"first record at the end", {Regular(1), Regular(2), bf1}},
        {"first record before a regular one", {Regular(1), bf1, Regular(3)}},
    };
    for (const auto& c : cases) {
        const PrintDocument doc = BuildPrintDocument(Records(c.records), "x", '.');
        std::size_t rows = 0;
        for (const PrintBlock& block : doc.blocks) {
            EXPECT_FALSE(block.unbroken) << c.name;
            rows += block.rows.size();
        }
        // Each case holds two regular segments, so two rows and no unbroken block means the stray
        // biofeedback record printed nothing.
        EXPECT_EQ(rows, 2u) << c.name;
    }
}

}  // namespace
}  // namespace lumetra

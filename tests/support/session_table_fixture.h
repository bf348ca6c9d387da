// SPDX-License-Identifier: GPL-3.0-or-later
// A session table on a session file of the test's making, with helpers to reach its cells
// and drive the mouse as a user would.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "common/ui/twips.h"
#include "editor/core/table_grid.h"
#include "editor/ui/session_table.h"
#include "scripted_message_boxes.h"
#include "session/core/record_file.h"
#include "session/core/segment_coding.h"
#include "session/core/session_document.h"
#include "temp_folder.h"

namespace lumetra::testing {

using lumetra::kTwipsPerPixel;

inline std::vector<SegmentRecord> Segments(int count) {
    std::vector<SegmentRecord> records(static_cast<std::size_t>(count), DefaultSegment('.'));
    RecodeSession(records);
    return records;
}

// Segments `first` and `first` + 1 become a biofeedback pair.
inline void MakePair(std::vector<SegmentRecord>& records, int first) {
    records[static_cast<std::size_t>(first - 1)].KindFlags = 0x20;
    records[static_cast<std::size_t>(first)].KindFlags = 0x40;
}

class SessionTableTest : public ::testing::Test {
protected:
    SessionTableTest() {
        QObject::connect(&table, &SessionTable::reported,
                         [this](const QString& c, const QString& m) { reports << c + "|" + m; });
    }

    // Writes the session, opens it and shows it in a table of the given height.
    void show(const std::vector<SegmentRecord>& records, int height = 600) {
        WriteSession(home / "Relax.LM2", records);
        session.open(home / "Relax.LM2");
        table.resize(600, height);
        table.show();
        table.showSession(RecordsOf(session), "Relax.LM2", '.');
    }
    QLabel* cell(int row, int column) {
        return table.findChild<QLabel*>(QStringLiteral("lblGrid(%1)").arg(row * 16 + column));
    }
    QString text(const char* name) { return table.findChild<QLabel*>(name)->text(); }
    QWidget* grid() { return table.findChild<QWidget*>("fraGrid2"); }
    QPoint rowPoint(int row) { return cellPoint(row, kNumberColumn); }
    QPoint cellPoint(int row, int column) {
        return QPoint((ColumnPlacement(column).left + 60) / kTwipsPerPixel,
                      (45 + 270 * row + 100) / kTwipsPerPixel);
    }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, grid()->mapToGlobal(at), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(grid(), &event);
    }

    TempFolder home;
    SessionDocument session{home / "Backup.bak"};
    test::ScriptedMessageBoxes boxes;
    SessionTable table{boxes};
    QStringList reports;  // context|message of every report
};

}  // namespace lumetra::testing

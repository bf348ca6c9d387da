// SPDX-License-Identifier: GPL-3.0-or-later
// The timeline's controller over a session and its table, without the main window: which
// choices it keeps for the next start, when it makes and fills the panel, and where it marks
// a run.
#include <gtest/gtest.h>
#include <QAction>
#include <QVBoxLayout>

#include "app/ui/timeline_controller.h"
#include "common/qt/fs_path.h"
#include "common/qt/home_folder.h"
#include "run/core/run_state.h"
#include "print/ui/session_printer.h"
#include "support/session_table_fixture.h"
#include "timeline/ui/timeline_panel.h"

namespace lumetra {
namespace {

// Runs the controller over the session, table and message boxes of SessionTableTest, with
// stand-alone widgets for its window and panel column.
class TimelineControllerTest : public testing::SessionTableTest {
protected:
    // The layout must exist first: the host's add-panel callback calls column.layout()->addWidget,
    // which needs it.
    TimelineControllerTest() { new QVBoxLayout(&column); }

    // A controller as the window makes it, its panel going into `column`, its View commands
    // `shown` and `fitted`.
    std::unique_ptr<TimelineController> make(QAction& shown, QAction& fitted) {
        // The change callback runs each change at once and the other callbacks do nothing, so the
        // tests see results synchronously; the decimal separator is '.'.
        auto controller = std::make_unique<TimelineController>(
            homeFolder, session, table, boxes, lastFolder,
            TimelineHost{&window, &column,
                         [this](QWidget* panel) { column.layout()->addWidget(panel); },
                         [](const std::function<void()>& change) { change(); }, [] {},
                         [](const QString&) {}, [] { return '.'; }});
        controller->setViewCommands(&shown, &fitted);
        return controller;
    }
    std::unique_ptr<TimelineController> make() { return make(view, fit); }
    TimelinePanel* madePanel() { return column.findChild<TimelinePanel*>(); }

    // Settings go to the fixture's home folder, so a second controller in the same test reads what
    // the first stored.
    HomeFolder homeFolder{FromFsPath(home.path())};
    QWidget window;
    QWidget column;
    QString lastFolder;
    QAction view;
    QAction fit;
};

TEST_F(TimelineControllerTest, NoPanelIsMadeUntilTheUserShowsTheTimelineOfAnOpenSession) {
    auto timeline = make();
    show(testing::Segments(3));
    // None of these calls may make a panel while View is unchecked, not even a visible run.
    timeline->showIfWanted();
    session.replaceRecords(testing::Segments(4));
    RunStatus playing;
    playing.visible = true;
    playing.segment = 1;
    timeline->showRun(playing);
    EXPECT_EQ(madePanel(), nullptr);

    // Checking View makes the panel at once, built from the current records (4), not those shown
    // earlier (3).
    view.setChecked(true);
    ASSERT_NE(madePanel(), nullptr);
    EXPECT_TRUE(madePanel()->isVisibleTo(&column));
    EXPECT_EQ(madePanel()->timeline().records.size(), 4u);
}

TEST_F(TimelineControllerTest,
       TheShownPanelFollowsEveryChangeOfTheRecordsAndTheTableFollowsItsClicks) {
    auto timeline = make();
    show(testing::Segments(3));
    view.setChecked(true);
    session.replaceRecords(testing::Segments(6));
    EXPECT_EQ(madePanel()->timeline().records.size(), 6u);

    table.showSession(RecordsOf(session), "Relax.LM2", '.');
    // A drag on the panel becomes the table's current record and selection, and the table's new
    // marks return to the panel.
    emit madePanel()->rangeSelected(2, 5);
    EXPECT_EQ(table.currentRecord(), 2);
    EXPECT_EQ(table.selection().finish, 5);
    // The table's marks come back to the panel.
    EXPECT_EQ(madePanel()->marks().selectedFirst, 2);
    EXPECT_EQ(madePanel()->marks().selectedLast, 5);
}

TEST_F(TimelineControllerTest, TheRunIsMarkedWhereItsSegmentStartsPlusTheTimeIntoIt) {
    auto timeline = make();
    show(testing::Segments(3));
    view.setChecked(true);
    const auto& records = madePanel()->timeline().records;
    ASSERT_EQ(records.size(), 3u);
    const double second = static_cast<double>(records[1].startTenths);
    struct Case {
        bool visible;
        int segment;
        double seconds;
        std::optional<double> mark;
    };
    const Case cases[] = {
        {true, 2, 1.5, second + 15},   {true, 1, 0, 0.0},
        {false, 2, 1.5, std::nullopt},  // no run shows
        {true, 0, 0, std::nullopt},     // the editor buffer plays, not a record
        {true, 4, 0, std::nullopt},     // past the session's end
    };
    // All cases run against one controller, so a case expecting no mark also proves the mark left
    // by the previous case is cleared.
    for (const Case& c : cases) {
        RunStatus status;
        status.visible = c.visible;
        status.segment = c.segment;
        status.secondsIntoSegment = c.seconds;
        timeline->showRun(status);
        EXPECT_EQ(madePanel()->marks().playingTenths, c.mark) << c.segment << " " << c.seconds;
    }
}

TEST_F(TimelineControllerTest, TheNextStartFindsTheTimelineShownAndPrintedAsTheUserLeftIt) {
    {
        auto timeline = make();
        view.setChecked(true);
        // A fresh home folder has the appendix unchosen; chosen(true) stores the choice.
        const PrintAppendix appendix = timeline->printAppendix();
        EXPECT_FALSE(appendix.printed);
        appendix.chosen(true);
    }
    {
        // New actions, so their checked state can only come from the stored setting, not from the
        // actions used before.
        QAction nextView;
        QAction nextFit;
        auto timeline = make(nextView, nextFit);
        EXPECT_TRUE(nextView.isChecked());
        EXPECT_TRUE(timeline->setting().shown);
        EXPECT_TRUE(timeline->printAppendix().printed);
    }
}

}  // namespace
}  // namespace lumetra

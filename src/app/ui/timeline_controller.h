// SPDX-License-Identifier: GPL-3.0-or-later
// The timeline under the table: View > Timeline shows it and Fit the Whole Session fits it; it
// is drawn anew whenever the session's records change, shares one selection with the table,
// shows a run's progress, and is exported as a picture (File > Export Timeline) and printed
// after the table when the user asks for it.
#pragma once

#include <QObject>
#include <functional>

#include "timeline/qt/timeline_setting.h"

class QAction;
class QWidget;

namespace lumetra {

class HomeFolder;
class MessageBoxes;
class SessionDocument;
class SessionTable;
class TimelinePanel;
struct PrintAppendix;
struct RunStatus;

// What the window does for the timeline.
struct TimelineHost {
    QWidget* window;  // the owner of the file window
    QWidget* column;  // the column of panels the timeline goes in
    // Puts the panel, made hidden, in the column below the table.
    std::function<void(QWidget* panel)> placePanel;
    // Shows or hides panels keeping the rows of the table the user sized the window for.
    std::function<void(const std::function<void()>& change)> keepTableRows;
    std::function<void()> storeBuffer;  // hands in the segment being edited
    std::function<void(const QString&)> showStatus;
    std::function<char()> decimalSep;
};

class TimelineController : public QObject {
    Q_OBJECT
public:
    // The user's choices for the timeline are kept in `home`.
    TimelineController(const HomeFolder& home, SessionDocument& session, SessionTable& table,
                       MessageBoxes& boxes, QString& lastFolder, TimelineHost host);

    // View > Timeline (checkable, Ctrl+T) and View > Fit the Whole Session.
    void setViewCommands(QAction* view, QAction* fit);
    const TimelineSetting& setting() const { return setting_; }
    // The panel, made the first time it is needed.
    TimelinePanel* panel();
    // The panel shows while the user wants it and a session is open.
    void showIfWanted();
    // The page printed after the table: the whole session across the page's width.
    PrintAppendix printAppendix();

public slots:
    // Marks where a run on the device has got to, or takes the mark away.
    void showRun(const RunStatus& status);
    void exportTimeline();

private:
    void refresh(bool fit);

    const HomeFolder& home_;
    SessionDocument& session_;
    SessionTable& table_;
    MessageBoxes& boxes_;
    QString& lastFolder_;
    TimelineHost host_;
    TimelineSetting setting_;
    QAction* viewAction_ = nullptr;
    TimelinePanel* panel_ = nullptr;
};

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The session table on the main window: the lblGrid cells in fraGrid2, their headings, the
// current-row marker Line4, the slider VSlider2 with its number box, the selection captions
// with the boundary dialog and the time panel. It asks the table core what to show and
// paints the answers.
#pragma once

#include <QFrame>
#include <QString>
#include <array>
#include <optional>

#include "common/core/table_reports.h"
#include "editor/core/selection.h"
#include "editor/core/slider.h"
#include "editor/core/table_grid.h"
#include "editor/core/table_records.h"
#include "editor/core/table_view.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QSlider;

namespace lumetra {

class BoundaryDialog;
class BufferLink;
class MessageBoxes;

class SessionTable : public QFrame {
    Q_OBJECT
public:
    explicit SessionTable(MessageBoxes& boxes, QWidget* parent = nullptr);

    // A freshly opened session: segment 1 current and selected, shown from the top.
    void showSession(SessionRecords records, const QString& name, char decimalSep);
    // After a structure edit rewrote the session: `current` is marked and loaded into the
    // buffer (the edit has already stored the buffer), `selection` is selected. After a
    // paste the marked row's number shows "x" until the table is next drawn.
    void reloadSession(SessionRecords records, int current, const Selection& selection,
                       bool pasted = false);
    // Without a link the table only tracks the marked record.
    void setBufferLink(BufferLink* link) { link_ = link; }

    int currentRecord() const { return current_; }
    const Selection& selection() const { return selection_; }
    int visibleRows() const { return visibleRows_; }
    // The rows the table asks room for (its size hint); clamped to what the table can show.
    void setPreferredRows(int rows);

    // Selects the whole session.
    void selectAll();
    // The "Select Segment Boundaries" dialog, from the menu or a click on the selection
    // captions.
    void openBoundaryDialog();
    // Puts the record counters and the selection captions back in bounds, reporting each
    // repair. Skipped while the table is hidden.
    void refreshTable();
    // Enables or disables the segment buffer; passed on only when it differs from the last call.
    void enableSegmentBuffer(bool enable);

    // The selection captions lblStrtSeg and lblFinSeg as shown.
    QString startCaption() const;
    QString finishCaption() const;
    // A range edit's repaired range.
    void setSelection(const Selection& selection);
    // A click or drag on another view of the session (the timeline): `selection` selected and
    // `current` made the current record, as pressing and releasing on their rows does.
    void selectSegments(const Selection& selection, int current);
    // Repaints the rows and the time totals after records were changed behind the table.
    void refresh();
    // After records first to last were changed in place: repaints their rows in view and
    // the time totals.
    void refreshRecords(int first, int last);
    // lblSetAll(1..11): opaque, or transparent for the Set All blink.
    void setHeadingOpaque(int index, bool opaque);

signals:
    // A finding for the log: a corrected value or a refused entry.
    void reported(const QString& context, const QString& message);
    // The segment buffer is to be enabled (regular current record) or disabled (special).
    void bufferEnabled(bool enable);
    // A click on a data cell of a regular row: the buffer field of that column is to be edited.
    void fieldClicked(int column);
    // A click on a data cell of a special row: the editor of that segment is to open.
    // A biofeedback pair's editor always opens on the pair's first record.
    void biofeedbackEditorRequested(int firstRecord);
    void supplementalEditorRequested(int record);
    // The current segment is about to change; auxiliary panels keep
    // their edits and close.
    void segmentPanelsClosing();
    // The buffer's device bytes are to be re-derived after a selection the slider took part in.
    void segmentFieldsUpdateRequested();
    // A click on heading lblSetAll(index): a Set All edit of that parameter.
    void setAllHeadingClicked(int index);
    // The rows were drawn with this current record and selection.
    void marksShown(int current, const Selection& selection);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Room for the fewest rows at least, and for a dozen by choice, so the window makes
    // space for the table when a session opens.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

private:
    void buildHeadings(QWidget* heading);
    void buildGrid();
    // The cells of the rows in view. A table that has shown no session has none; rows beyond
    // the most yet in view get theirs when they first come into view.
    void buildCells();
    void buildTimePanel();
    void arrange();
    void showVisibleCells();
    // Brings the marked segment into view and repaints every visible row.
    void highlightRow(int record);
    // Every visible row; only cells whose look changed are touched.
    void paintRows();
    void paintCell(int row, int column, const GridCell& look);
    void onSliderChange(int value);
    void showTimes();
    void pressRow(int row);
    // The mouse-up rules, also behind Select All and the boundary dialog.
    void finishSelection();
    void clickCell(int row, int column);
    void applyBoundaries(const QString& startText, const QString& finishText);
    // The boundary dialog, made the first time it opens.
    BoundaryDialog* boundaryDialog();
    void closeOverlays();
    bool currentIsRegular() const;
    void report(const LogNote& note);
    void tell(const MessageBoxText& message);
    bool gridMouse(QEvent* event);
    bool sliderMouse(const QMouseEvent& mouse);
    bool sliderKey(QObject* watched, const QKeyEvent& key);
    void sliderLostFocus();
    void showEntry(const SliderEntryResult& result);
    int rowAtY(int y) const;

    MessageBoxes& boxes_;
    std::array<QLabel*, kGridRows * kGridColumns> cells_{};
    std::array<std::optional<GridCell>, kGridRows * kGridColumns> painted_{};  // as each cell shows
    std::array<QLabel*, kTimeColumn + 1> setAllHeadings_{};  // index 0 unused
    QFrame* heading_;
    QFrame* grid_;
    QFrame* rowMarker_;
    QSlider* slider_;
    QLineEdit* sliderEntry_;
    QLabel* startCaption_;
    QLabel* finishCaption_;
    QFrame* timePanel_;
    QLabel* sessionName_;
    std::array<QLabel*, 2> timeTrack_{};
    BoundaryDialog* boundary_ = nullptr;
    BufferLink* link_ = nullptr;

    SessionRecords records_;
    char decimalSep_ = '.';
    int top_ = 1;
    int filledRows_ = 0;
    int builtRows_ = 0;  // rows whose cells are made
    int rangeCaptionWidth() const;
    int visibleRows_ = kGridRows;
    int preferredRows_ = kGridRows;
    int current_ = 1;
    Selection selection_;
    TablePress press_;
    int pressColumn_ = 0;
    SliderEntry entry_;
    std::optional<bool> bufferEnabled_;
    bool justOpened_ = false;
    bool pasting_ = false;  // the pasting flag, for one drawing of the table
    bool pressed_ = false;  // a press on a filled row awaits its release
    bool sliderScrolled_ = false;
    bool fieldsUpdatePending_ = false;
};

}  // namespace lumetra

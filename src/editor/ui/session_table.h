// The session table on the main window: the lblGrid cells in fraGrid2, their headings, the
// current-row marker Line4, the slider VSlider2 with its number box and the time panel.
// It asks the table core what to show and paints the answers.
#pragma once

#include <QFrame>
#include <QString>
#include <array>

#include "editor/core/selection.h"
#include "editor/core/slider.h"
#include "editor/core/table_grid.h"
#include "editor/core/table_records.h"

class QLabel;
class QLineEdit;
class QSlider;

namespace lumetra {

class SessionTable : public QFrame {
    Q_OBJECT
public:
    explicit SessionTable(QWidget* parent = nullptr);

    // A freshly opened session: segment 1 current and selected, shown from the top.
    void showSession(SessionRecords records, const QString& name, char decimalSep);

    int currentRecord() const { return current_; }
    const Selection& selection() const { return selection_; }
    int visibleRows() const { return visibleRows_; }

signals:
    // A finding the table corrected on its own, for the log.
    void reported(const QString& context, const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildHeadings(QWidget* heading);
    void buildGrid();
    void buildTimePanel();
    void arrange();
    // HighLiteRow: the marked segment brought into view and every visible row repainted.
    void highlightRow(int record);
    void paintRows();
    void onSliderChange(int value);
    void showTimes();
    void pressRow(int row);
    bool gridMouse(QEvent* event);
    bool sliderKey(QEvent* event);
    int rowAtY(int y) const;

    std::array<QLabel*, kGridRows * kGridColumns> cells_{};
    QFrame* heading_;
    QFrame* grid_;
    QFrame* line4_;
    QSlider* slider_;
    QLineEdit* sliderEntry_;
    QLabel* startCaption_;
    QLabel* finishCaption_;
    QFrame* timePanel_;
    QLabel* sessionName_;
    std::array<QLabel*, 2> timeTrack_{};

    SessionRecords records_;
    char decimalSep_ = '.';
    int top_ = 1;
    int filledRows_ = 0;
    int visibleRows_ = kGridRows;
    int current_ = 1;
    Selection selection_;
    TablePress press_;
    SliderEntry entry_;
    bool justOpened_ = false;
    bool pressed_ = false;  // a press on a filled row awaits its release
    bool dragged_ = false;
    bool sliderScrolled_ = false;
};

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// The panel that asks for the number of segments of a new session (fraOpenNew).
#pragma once

#include <QFrame>

class QLineEdit;
class QPushButton;

namespace lumetra {

class NewSessionPanel : public QFrame {
    Q_OBJECT
public:
    explicit NewSessionPanel(QWidget* parent = nullptr);
    // Shows the panel with "2" in txtNumNewSegs, focused and selected.
    void ask();

signals:
    // The button or Enter in the box: the typed count.
    void countChosen(const QString& countText);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* segmentCountField_;
    QPushButton* createButton_;
};

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// "Select Segment Boundaries" (fraSelctSegs): a panel over the session table where the user
// types the first and last segment of the selection. The table judges the numbers.
#pragma once

#include <QString>

#include "common/ui/overlay_panel.h"

class QLineEdit;

namespace lumetra {

class BoundaryDialog : public OverlayPanel {
    Q_OBJECT
public:
    explicit BoundaryDialog(QWidget* parent = nullptr);

    // Empty boxes, shown on top, the start box focused.
    void open(QPoint at);

signals:
    // Okay pressed; the panel stays open until the table accepts the numbers.
    void okayPressed(const QString& startText, const QString& finishText);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pressOkay();

    QLineEdit* start_;
    QLineEdit* finish_;
};

}  // namespace lumetra

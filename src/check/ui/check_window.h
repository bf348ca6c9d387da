// SPDX-License-Identifier: GPL-3.0-or-later
// Utilities > Check Session: the findings of the open session, one row each with its
// severity icon, segments, code and message. A click on a row asks for its segments to be
// selected; "Fix" asks for the finding's fix. The owner runs check() again after every edit.
#pragma once

#include <QDialog>
#include <vector>

#include "check/core/check_finding.h"
#include "check/core/check_thresholds.h"
#include "session/core/segment_record.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace lumetra {

class CheckWindow : public QDialog {
    Q_OBJECT
public:
    CheckWindow(const CheckThresholds& thresholds, char decimalSep, QWidget* parent = nullptr);

    // The session's records, or none when no session is open.
    void check(const std::vector<SegmentRecord>* records);
    // Why the stored thresholds were refused, shown beside those in force until the user
    // sets new ones.
    void setThresholdsNotice(const QString& notice);

signals:
    void segmentsChosen(int first, int last);
    void fixChosen(const Finding& finding);
    // The user changed the thresholds; the list is checked anew with them.
    void thresholdsChanged(const CheckThresholds& thresholds);

private:
    void fill();
    void choose(QTreeWidgetItem* item);
    void showFix();
    void editThresholds();
    const Finding* current() const;

    CheckThresholds thresholds_;
    QString thresholdsNotice_;
    char decimalSep_;
    const std::vector<SegmentRecord>* records_ = nullptr;
    std::vector<Finding> findings_;
    QTreeWidget* list_;
    QLabel* summary_;
    QLabel* thresholdsText_;
    QLabel* fixCaption_;
    QPushButton* fix_;
};

}  // namespace lumetra

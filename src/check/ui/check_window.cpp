// SPDX-License-Identifier: GPL-3.0-or-later
#include "check_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "check/core/session_check.h"
#include "thresholds_dialog.h"

namespace lumetra {
namespace {

// Maps each severity to a standard message-box icon, and any other value to an empty icon.
QIcon SeverityIcon(const QStyle* style, Severity severity) {
    switch (severity) {
        case Severity::Error:
            return style->standardIcon(QStyle::SP_MessageBoxCritical);
        case Severity::Warning:
            return style->standardIcon(QStyle::SP_MessageBoxWarning);
        case Severity::Note:
            return style->standardIcon(QStyle::SP_MessageBoxInformation);
    }
    return {};
}

// Adds "s" unless the count is exactly 1: 0 gives "0 errors" and 1 gives "1 error".
QString Plural(int count, const QString& word) {
    return QStringLiteral("%1 %2%3").arg(count).arg(word).arg(count == 1 ? "" : "s");
}

}  // namespace

// Builds the widgets and their connections, then fills with no records and no findings. The
// summary therefore reads "No session is open." until check() is called.
CheckWindow::CheckWindow(const CheckThresholds& thresholds, char decimalSep, QWidget* parent)
    : QDialog(parent), thresholds_(thresholds), decimalSep_(decimalSep) {
    setObjectName("frmCheckSession");
    setWindowTitle(tr("Check Session"));
    list_ = new QTreeWidget(this);
    list_->setObjectName("lstFindings");
    list_->setAccessibleName(tr("Findings"));
    list_->setColumnCount(4);
    list_->setHeaderLabels({tr("Severity"), tr("Segments"), tr("Code"), tr("Message")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->header()->setStretchLastSection(true);
    summary_ = new QLabel(this);
    summary_->setObjectName("lblCheckSummary");
    thresholdsText_ = new QLabel(this);
    thresholdsText_->setObjectName("lblCheckThresholds");
    thresholdsText_->setWordWrap(true);
    fixCaption_ = new QLabel(this);
    fixCaption_->setObjectName("lblFixCaption");
    fix_ = new QPushButton(tr("Fix"), this);
    fix_->setObjectName("cmdFix");
    auto* edit = new QPushButton(tr("Thresholds..."), this);
    edit->setObjectName("cmdThresholds");
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName("cmdClose");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fixCaption_, 1);
    buttons->addWidget(fix_);
    buttons->addWidget(edit);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(list_, 1);
    layout->addWidget(thresholdsText_);
    layout->addLayout(buttons);

    // A click and an activation by keyboard or double-click both ask for the finding's segments.
    connect(list_, &QTreeWidget::itemClicked, this, &CheckWindow::choose);
    connect(list_, &QTreeWidget::itemActivated, this, &CheckWindow::choose);
    // The Fix button and its caption follow whichever row is current.
    connect(list_, &QTreeWidget::currentItemChanged, this, &CheckWindow::showFix);
    // The finding is looked up again at the moment of the click, so the button acts on the row
    // that is current then.
    connect(fix_, &QPushButton::clicked, this, [this] {
        if (const Finding* f = current(); f && f->hasFix()) emit fixChosen(*f);
    });
    connect(edit, &QPushButton::clicked, this, &CheckWindow::editThresholds);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    // The size is set in character units so it scales with the font: 160 average characters wide
    // and 24 lines high.
    const int em = fontMetrics().averageCharWidth();
    resize(em * 160, fontMetrics().height() * 24);
    fill();
}

// Only the pointer is kept, and editThresholds re-checks through it, so the vector has to outlive
// the window's use of it. A null pointer gives no findings and the no-session summary.
void CheckWindow::check(const std::vector<SegmentRecord>* records) {
    records_ = records;
    findings_ = records ? CheckSession(*records, thresholds_, decimalSep_) : std::vector<Finding>{};
    fill();
}

void CheckWindow::setThresholdsNotice(const QString& notice) {
    thresholdsNotice_ = notice;
    fill();
}

// Rows are rebuilt in the order of `findings_`, so a row index equals a `findings_` index.
// current() and choose() both rely on that.
void CheckWindow::fill() {
    // After a re-check the current row stays where it was, so the list does not jump.
    const int row = list_->currentIndex().row();
    list_->clear();
    for (const Finding& f : findings_) {
        auto* item = new QTreeWidgetItem(
            list_,
            {QString::fromLatin1(SeverityName(f.severity)), QString::fromStdString(SegmentsText(f)),
             QString::fromLatin1(CodeName(f.code)), QString::fromStdString(f.message)});
        item->setIcon(0, SeverityIcon(style(), f.severity));
        item->setToolTip(3, item->text(3));
    }
    // The old row is restored only if it still exists; when the list got shorter, no row is
    // current.
    if (row >= 0 && row < list_->topLevelItemCount())
        list_->setCurrentItem(list_->topLevelItem(row));
    // The message column is left out because the header stretches it.
    for (int column = 0; column < 3; ++column) list_->resizeColumnToContents(column);
    const Tally tally = TallyOf(findings_);
    // With records open it reads, for example, "1 error, 0 warnings, 2 notes".
    summary_->setText(records_ ? tr("%1, %2, %3")
                                     .arg(Plural(tally.errors, tr("error")),
                                          Plural(tally.warnings, tr("warning")),
                                          Plural(tally.notes, tr("note")))
                               : tr("No session is open."));
    QString thresholds =
        tr("Thresholds: %1").arg(QString::fromStdString(ThresholdsText(thresholds_, decimalSep_)));
    if (!thresholdsNotice_.isEmpty()) thresholds += "\n" + thresholdsNotice_;
    thresholdsText_->setText(thresholds);
    // Called directly so the Fix button matches the rebuilt list even when no row ends up current.
    showFix();
}

// Gives null when no row is current or the row lies outside `findings_`.
const Finding* CheckWindow::current() const {
    const int row = list_->currentIndex().row();
    return row >= 0 && row < static_cast<int>(findings_.size())
               ? &findings_[static_cast<std::size_t>(row)]
               : nullptr;
}

void CheckWindow::choose(QTreeWidgetItem* item) {
    const int row = list_->indexOfTopLevelItem(item);
    if (row < 0 || row >= static_cast<int>(findings_.size())) return;
    const Finding& f = findings_[static_cast<std::size_t>(row)];
    // Whole-session findings have a first below 1 and select nothing.
    if (f.first >= 1) emit segmentsChosen(f.first, f.last);
}

void CheckWindow::showFix() {
    const Finding* f = current();
    fix_->setEnabled(f && f->hasFix());
    fixCaption_->setText(f && f->hasFix() ? tr("Fix: %1").arg(QString::fromStdString(f->fixCaption))
                                          : QString());
}

void CheckWindow::editThresholds() {
    ThresholdsDialog dialog(thresholds_, decimalSep_, this);
    // Cancel, or OK with unchanged values, leaves everything as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.thresholds() == thresholds_) return;
    thresholds_ = dialog.thresholds();
    // The notice about the refused stored thresholds no longer applies once the user has set new
    // ones.
    thresholdsNotice_.clear();
    emit thresholdsChanged(thresholds_);
    // The same records are checked again with the new thresholds; a null pointer stays null.
    check(records_);
}

}  // namespace lumetra

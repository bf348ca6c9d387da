// SPDX-License-Identifier: GPL-3.0-or-later
#include "special_segment_editors.h"

#include "biofeedback_panel.h"
#include "editor/ui/session_table.h"
#include "session/core/session_document.h"
#include "special/core/special_defaults.h"
#include "supplemental_panel.h"

namespace lumetra {

// Parented to `column`, so it is destroyed with it. decimalSep is called when each panel is first
// made, so each panel keeps the separator known at that moment.
SpecialSegmentEditors::SpecialSegmentEditors(SessionDocument& session, SessionTable& table,
                                             StructureEditor& structure, DeviceLink& link, MessageBoxes& boxes,
                                             SpecialSegmentDefaults& defaults, std::function<char()> decimalSep,
                                             QWidget* column)
    : QObject(column),
      session_(session),
      table_(table),
      structure_(structure),
      link_(link),
      boxes_(boxes),
      defaults_(defaults),
      decimalSep_(std::move(decimalSep)),
      column_(column) {
    // Requests from the table go through the same open functions, which first apply the other
    // editor's pending update.
    connect(&table_, &SessionTable::supplementalEditorRequested, this, &SpecialSegmentEditors::openSupplemental);
    connect(&table_, &SessionTable::biofeedbackEditorRequested, this, &SpecialSegmentEditors::openBiofeedback);
}

template <class Panel>
Panel* SpecialSegmentEditors::made(Panel* panel) {
    // The reports of both panel kinds are forwarded through this object's own signal.
    connect(panel, &Panel::reported, this, &SpecialSegmentEditors::reported);
    // Selecting another segment keeps what the open editor changed.
    connect(&table_, &SessionTable::segmentPanelsClosing, panel, &Panel::applyPendingUpdate);
    return panel;
}

SupplementalPanel* SpecialSegmentEditors::supplemental() {
    // Each panel is made once, on first use, and reused afterwards.
    if (!supplemental_)
        supplemental_ = made(new SupplementalPanel(session_, table_, structure_, link_, boxes_,
                                                   defaults_.supplemental, decimalSep_(), column_));
    return supplemental_;
}

BiofeedbackPanel* SpecialSegmentEditors::biofeedback() {
    if (!biofeedback_)
        biofeedback_ = made(new BiofeedbackPanel(session_, table_, structure_, link_, boxes_,
                                                 defaults_.biofeedback, decimalSep_(), column_));
    return biofeedback_;
}

void SpecialSegmentEditors::openSupplemental(int record) {
    // The other editor's pending update is written before this one opens. openFor's result is not
    // checked here, and the panel is always raised.
    if (biofeedback_) biofeedback_->applyPendingUpdate();
    SupplementalPanel* panel = supplemental();
    panel->openFor(record);
    panel->raise();
}

void SpecialSegmentEditors::openBiofeedback(int record) {
    if (supplemental_) supplemental_->applyPendingUpdate();
    BiofeedbackPanel* panel = biofeedback();
    // The panel is raised only when openFor accepts the record; a broken pair leaves it hidden.
    if (panel->openFor(record)) panel->raise();
}

// 0 stands for a new segment and is used whenever no session is open.
int SpecialSegmentEditors::currentRecord() const { return session_.isOpen() ? table_.currentRecord() : 0; }

void SpecialSegmentEditors::editSupplemental() { openSupplemental(currentRecord()); }

void SpecialSegmentEditors::editBiofeedback() { openBiofeedback(currentRecord()); }

void SpecialSegmentEditors::editMarked() {
    const int record = currentRecord();
    // Record 0, regular records and supplemental records open the supplemental editor, and any
    // other special kind opens the biofeedback one. The short-circuit keeps record 0 from being
    // read.
    const bool biofeedback = record > 0 && !session_.record(record).isRegular() &&
                             session_.record(record).kind() != SegmentKind::Supplemental;
    biofeedback ? openBiofeedback(record) : openSupplemental(record);
}

void SpecialSegmentEditors::applyPendingUpdates() {
    // Each editor that exists applies its pending change and closes.
    if (supplemental_) supplemental_->applyPendingUpdate();
    if (biofeedback_) biofeedback_->applyPendingUpdate();
}

}  // namespace lumetra

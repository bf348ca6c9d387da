// SPDX-License-Identifier: GPL-3.0-or-later
// The special-segment editors of the main window: the supplemental command editor and the
// biofeedback editor, each made the first time it opens, over the column of panels.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace lumetra {

class BiofeedbackPanel;
class DeviceLink;
class MessageBoxes;
class SessionDocument;
class SessionTable;
struct SpecialSegmentDefaults;
class StructureEditor;
class SupplementalPanel;

class SpecialSegmentEditors : public QObject {
    Q_OBJECT
public:
    // The editors open in `column`, start new segments from `defaults` and keep there what
    // the user keeps; `decimalSep` tells the separator, known once start-up has tested it.
    SpecialSegmentEditors(SessionDocument& session, SessionTable& table, StructureEditor& structure,
                          DeviceLink& link, MessageBoxes& boxes, SpecialSegmentDefaults& defaults,
                          std::function<char()> decimalSep, QWidget* column);

    // The editor of the special segment at `record`, or of a new one (record 0). Opening one
    // applies what the other changed.
    void openSupplemental(int record);
    void openBiofeedback(int record);
    // The editors of the current segment, or of a new one when no session is open.
    void editSupplemental();
    void editBiofeedback();
    // The editor of the special segment marked: the biofeedback editor on a biofeedback
    // record, else the supplemental one.
    void editMarked();
    // An open editor's change goes into the session now, before another session could take
    // its place.
    void applyPendingUpdates();

signals:
    // A finding for the log: the procedure's context and the message.
    void reported(const QString& context, const QString& message);

private:
    int currentRecord() const;
    SupplementalPanel* supplemental();
    BiofeedbackPanel* biofeedback();
    // Wires a newly made editor to the log and the table.
    template <class Panel>
    Panel* made(Panel* panel);

    SessionDocument& session_;
    SessionTable& table_;
    StructureEditor& structure_;
    DeviceLink& link_;
    MessageBoxes& boxes_;
    SpecialSegmentDefaults& defaults_;
    std::function<char()> decimalSep_;
    QWidget* column_;
    SupplementalPanel* supplemental_ = nullptr;
    BiofeedbackPanel* biofeedback_ = nullptr;
};

}  // namespace lumetra

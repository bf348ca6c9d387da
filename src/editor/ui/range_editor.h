// SPDX-License-Identifier: GPL-3.0-or-later
// Range edits from the window: Set All through the lblSetAll headings, with the heading of
// the edited parameter blinking, and the right-button copies of a chkSegCtrl box or an
// optSndTable choice onto the selected range. The core decides what changes; this writes
// back only the changed records, keeps the buffer in step with the file and repaints.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "editor/core/range_edits.h"

namespace lumetra {

class MessageBoxes;
class SegmentBuffer;
class SessionDocument;
class SessionTable;

class RangeEditor : public QObject {
    Q_OBJECT
public:
    RangeEditor(SessionDocument& session, SessionTable& table, SegmentBuffer& buffer,
                MessageBoxes& boxes, char decimalSep, QObject* parent = nullptr);

    // A click on lblSetAll(index), 1 to 11: EndParameterEdit, then Set All of that parameter.
    void startSetAll(int index);
    // On the main tick: while Set All is on, its heading turns transparent and opaque in turn.
    void tick(int elapsedMs);
    // The blinking heading's index; 0 when Set All is off.
    int blinkingHeading() const { return blinking_; }

signals:
    // A finding for the log: the procedure's context and the message.
    void reported(const QString& context, const QString& message);

private:
    void endSetAll();
    void massChange(int field, const QString& value);
    void copyOptionBox(int box, bool checked);
    void copySoundTable(int table);
    void copyOntoRange(const std::function<RangeEditResult(std::vector<SegmentRecord>&)>& copy, const std::string& action);
    RangeCaptions captions() const;
    // A copy of the session for the core to edit; false when no session is open.
    bool readSession(std::vector<SegmentRecord>& records);
    // Writes the changed records, reports and shows what the edit found, and takes over
    // its repaired range. False when a write failed.
    // `action` names the edit in the history.
    bool store(const RangeEditResult& result, const std::vector<SegmentRecord>& records, const std::string& action);
    void reloadBuffer();

    SessionDocument& session_;
    SessionTable& table_;
    SegmentBuffer& buffer_;
    MessageBoxes& boxes_;
    char decimalSep_;
    int blinking_ = 0;
    int blinkElapsed_ = 0;
    bool headingOpaque_ = true;
};

}  // namespace lumetra

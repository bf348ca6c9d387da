// SPDX-License-Identifier: GPL-3.0-or-later
// Copy, Cut, Paste, Insert Segment and Delete Segment from the window. The core checks the
// structure rules and rebuilds the session; this stores the buffer first, writes the result
// over the session file in one go, keeps the clipboard "Temp.clp" and refills the table.
#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <vector>

#include "editor/core/structure_edits.h"

namespace lumetra {

class MessageBoxes;
class SegmentBuffer;
class SessionDocument;
class SessionTable;

class StructureEditor : public QObject {
    Q_OBJECT
public:
    StructureEditor(SessionDocument& session, SessionTable& table, SegmentBuffer& buffer,
                    MessageBoxes& boxes, std::filesystem::path clipboardFile, QObject* parent = nullptr);

    void copy();
    void cut();
    void paste();
    void insertSegment();
    void deleteSegment();
    // A special segment editor's records (a biofeedback pair or one supplemental record)
    // before the current segment, under the structure rules of `kind`.
    void insertSpecial(const std::vector<SegmentRecord>& records, InsertKind kind);

    bool canPaste() const { return !clipboard_.empty(); }
    bool canInsert() const;

signals:
    void reported(const QString& context, const QString& message);
    // The session's size or the clipboard changed: Paste and Insert may need re-enabling.
    void commandsChanged();

private:
    std::vector<SegmentRecord> storedSession();
    RecordRange selectedRange() const;
    bool keepClipboard(const CopyResult& copied);
    // `action` names the edit in the history.
    void apply(const StructureEditResult& result, const char* context, const char* action);
    void show(const std::vector<MessageBoxText>& boxes);

    SessionDocument& session_;
    SessionTable& table_;
    SegmentBuffer& buffer_;
    MessageBoxes& boxes_;
    std::filesystem::path clipboardFile_;
    std::vector<SegmentRecord> clipboard_;
};

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "random_segment_commands.h"

#include <QStringList>
#include <vector>

#include "common/core/file_error.h"
#include "common/qt/core_text.h"
#include "common/ui/message_boxes.h"
#include "editor/ui/random_prefs_window.h"
#include "editor/ui/segment_buffer.h"
#include "editor/ui/session_table.h"
#include "session/core/session_document.h"

namespace lumetra {

// The window is the QObject parent, so these commands live as long as that window.
RandomSegmentCommands::RandomSegmentCommands(SessionDocument& session, SessionTable& table, SegmentBuffer& buffer,
                                             MessageBoxes& boxes, const HomeFolder& home,
                                             std::function<char()> decimalSep, QWidget* window)
    : QObject(window),
      session_(session),
      table_(table),
      buffer_(buffer),
      boxes_(boxes),
      home_(home),
      decimalSep_(std::move(decimalSep)),
      window_(window) {}

const RandomPrefs& RandomSegmentCommands::prefs() {
    // Preferences are read once; after that, the cached copy or the one editPrefs accepted is
    // used.
    if (prefs_) return *prefs_;
    try {
        prefs_ = LoadRandomPrefs(home_.fsPath(kRandomPrefsFileName));
    } catch (const FileError& e) {
        prefs_ = RandomPrefs{};
        emit reported("Form_Load", ErrorText(e));
    }
    return *prefs_;
}

void RandomSegmentCommands::randomizeSelection() {
    if (!session_.isOpen()) return;
    const HistoryStep step(session_);
    // The buffer is saved before the records are copied, so the randomizing works on the segment's
    // current edits.
    table_.refreshTable();
    buffer_.saveBuffer(table_.currentRecord());
    std::vector<SegmentRecord> records = session_.records();
    const Selection selected = table_.selection();
    const std::vector<int> changed =
        RandomizeRange(records, {selected.start, selected.finish}, prefs(), random_, decimalSep_());
    try {
        session_.writeChanged(records, changed, "Random Segments");
    } catch (const FileError& e) {
        // The message's CRLF-separated lines become the box's separate lines.
        boxes_.ask({tr("File write ERROR!"), ErrorText(e).split("\r\n"), MessageButtons::Ok,
                    MessageIcon::Exclamation});
    }
    int current = table_.currentRecord();
    // Repopulates the buffer so the editor shows the current record's new values.
    buffer_.populateBuffer(current);
    // Only the rows from the first to the last changed index are redrawn; an empty change list
    // redraws none.
    if (!changed.empty()) table_.refreshRecords(changed.front(), changed.back());
}

void RandomSegmentCommands::editPrefs() {
    RandomPrefsWindow window(home_.file(kRandomPrefsFileName), boxes_, decimalSep_(), window_);
    window.move(window_->pos());
    // A cancelled window keeps the preferences in use.
    if (window.exec() == QDialog::Accepted) prefs_ = window.prefs();
}

}  // namespace lumetra

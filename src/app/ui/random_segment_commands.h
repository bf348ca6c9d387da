// SPDX-License-Identifier: GPL-3.0-or-later
// Utilities > Random Options: new random values for the selected segments, within the
// limits of the random preferences, and the window that edits those preferences.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "common/qt/home_folder.h"
#include "editor/core/random_prefs.h"
#include "editor/core/random_segments.h"

class QWidget;

namespace lumetra {

class MessageBoxes;
class SegmentBuffer;
class SessionDocument;
class SessionTable;

class RandomSegmentCommands : public QObject {
    Q_OBJECT
public:
    // The preferences file is in `home`; numbers use the separator `decimalSep` tells; the
    // preferences window opens over `window`.
    RandomSegmentCommands(SessionDocument& session, SessionTable& table, SegmentBuffer& buffer,
                          MessageBoxes& boxes, const HomeFolder& home, std::function<char()> decimalSep,
                          QWidget* window);

    // Gives the segments selected in the table new random values, as one step of the history.
    void randomizeSelection();
    // The preferences window; what it saves is used from then on.
    void editPrefs();

signals:
    // A finding for the log: the procedure's context and the message.
    void reported(const QString& context, const QString& message);

private:
    // The preferences, read (or written with the defaults) when first used.
    const RandomPrefs& prefs();

    SessionDocument& session_;
    SessionTable& table_;
    SegmentBuffer& buffer_;
    MessageBoxes& boxes_;
    HomeFolder home_;
    std::function<char()> decimalSep_;
    QWidget* window_;
    std::optional<RandomPrefs> prefs_;
    // One generator for the program's run: every start gives the same random sessions.
    SeededRandom random_;
};

}  // namespace lumetra

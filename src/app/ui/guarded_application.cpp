// SPDX-License-Identifier: GPL-3.0-or-later
#include "guarded_application.h"

#include "common/core/file_error.h"
#include "common/qt/core_text.h"
#include "session/core/record_file.h"

namespace lumetra {

// Catch clauses are tried in order, so the FileChangedError clause comes before the FileError one.
// Returning true marks the event as handled; any other exception passes on.
bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const FileChangedError&) {
        emit sessionFileChanged();
        return true;
    } catch (const FileError& e) {
        emit fileFailed(ErrorText(e));
        return true;
    }
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// Which commands the state of the session allows: some only while a session is open, some
// only while none is, Paste only while one is open and the clipboard holds segments, Insert
// Segment only while the session has room for one more.
#pragma once

#include <QList>
#include <QObject>

class QAction;

namespace lumetra {

class SessionDocument;
class StructureEditor;

class CommandAvailability : public QObject {
    Q_OBJECT
public:
    CommandAvailability(const SessionDocument& session, const StructureEditor& structure, QObject* parent);

    // Commands enabled only while a session is open.
    void addSessionCommands(const QList<QAction*>& commands) { sessionCommands_ << commands; }
    // Commands enabled only while no session is open.
    void addNoSessionCommands(const QList<QAction*>& commands) { noSessionCommands_ << commands; }
    void setGrowingCommands(QAction* paste, QAction* insert);

    // A session was opened (true) or closed.
    void sessionOpen(bool open);
    // The clipboard or the number of segments changed.
    void refreshGrowingCommands();

private:
    const SessionDocument& session_;
    const StructureEditor& structure_;
    QList<QAction*> sessionCommands_;
    QList<QAction*> noSessionCommands_;
    QAction* paste_ = nullptr;
    QAction* insert_ = nullptr;
};

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// What the special-segment editors (supplemental commands, biofeedback) share: the session
// and windows they work with, and the framed panel they open in over the segment buffer.
#pragma once

#include <QString>
#include <vector>

#include "common/ui/overlay_panel.h"

class QLabel;

namespace lumetra {

class DeviceLink;
class FileError;
class MessageBoxes;
class SessionDocument;
class SessionTable;
class StructureEditor;

class SpecialSegmentPanel : public OverlayPanel {
    Q_OBJECT
signals:
    // A finding for the log: the procedure's context and the message.
    void reported(const QString& context, const QString& message);

protected:
    // The panel, named `objectName`, starts hidden; it shows its values with `decimalSep`.
    SpecialSegmentPanel(const QString& objectName, SessionDocument& session, SessionTable& table,
                        StructureEditor& structure, DeviceLink& link, MessageBoxes& boxes,
                        char decimalSep, QWidget* parent);

    // A framed value the user clicks to select, or reaches with Tab and picks with Space or
    // Enter; it is highlighted while it has the keyboard focus.
    QLabel* clickableLabel(const QString& text, const QString& name);
    // Picks `label`, as a click on it does, and returns the field that edits what was picked:
    // a pick from the keyboard moves the focus there. Null for a label that is not one of
    // this panel's clickable labels.
    virtual QWidget* pickLabel(QObject* label) = 0;
    // The keys and the focus of the clickable labels; the panels add the mouse.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A write into the session failed: logged under `context` and told to the user.
    void reportFileError(const QString& context, const FileError& e);

    SessionDocument& session_;
    SessionTable& table_;
    StructureEditor& structure_;
    DeviceLink& link_;
    MessageBoxes& boxes_;
    char decimalSep_;

private:
    std::vector<QLabel*> clickableLabels_;
};

}  // namespace lumetra

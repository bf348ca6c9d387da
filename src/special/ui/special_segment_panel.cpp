// SPDX-License-Identifier: GPL-3.0-or-later
#include "special_segment_panel.h"

#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

#include "common/core/file_error.h"
#include "common/qt/core_text.h"
#include "common/ui/message_boxes.h"
#include "common/ui/program_title.h"

namespace lumetra {

// Every special panel starts hidden, under the object name its subclass gives.
SpecialSegmentPanel::SpecialSegmentPanel(const QString& objectName, SessionDocument& session,
                                         SessionTable& table, StructureEditor& structure,
                                         DeviceLink& link, MessageBoxes& boxes, char decimalSep,
                                         QWidget* parent)
    : OverlayPanel(parent),
      session_(session),
      table_(table),
      structure_(structure),
      link_(link),
      boxes_(boxes),
      decimalSep_(decimalSep) {
    setObjectName(objectName);
    hide();
}

QLabel* SpecialSegmentPanel::clickableLabel(const QString& text, const QString& name) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    // Makes a framed, Tab-focusable label watched by this panel; it is listed so eventFilter can
    // tell it apart from other watched objects.
    label->setFrameShape(QFrame::Panel);
    label->setFocusPolicy(Qt::StrongFocus);
    label->installEventFilter(this);
    clickableLabels_.push_back(label);
    return label;
}

bool SpecialSegmentPanel::eventFilter(QObject* watched, QEvent* event) {
    const auto it = std::find(clickableLabels_.begin(), clickableLabels_.end(), watched);
    // Only labels made by clickableLabel get the key and focus handling below.
    if (it == clickableLabels_.end()) return OverlayPanel::eventFilter(watched, event);
    QLabel* label = *it;
    switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Other keys fall through to the base filter.
            if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) break;
            // Space or Enter acts like a click: pickLabel chooses what the label edits and focus
            // moves to the returned editor. The key is consumed even when nothing is returned.
            if (QWidget* editor = pickLabel(label)) editor->setFocus(Qt::TabFocusReason);
            return true;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            const bool focused = event->type() == QEvent::FocusIn;
            label->setBackgroundRole(focused ? QPalette::Highlight : QPalette::Window);
            label->setForegroundRole(focused ? QPalette::HighlightedText : QPalette::WindowText);
            // Auto-fill is needed for the Highlight background to paint; turning it off on focus
            // out restores the plain look.
            label->setAutoFillBackground(focused);
            break;
        }
        default: break;
    }
    // Focus events continue on to the base filter after restyling.
    return OverlayPanel::eventFilter(watched, event);
}

// A file error goes both to the log signal, with its context, and to an exclamation box.
void SpecialSegmentPanel::reportFileError(const QString& context, const FileError& e) {
    const QString what = ErrorText(e);
    emit reported(context, what);
    boxes_.ask({kProgramTitle, {what}, MessageButtons::Ok, MessageIcon::Exclamation});
}

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
// Every question and notice the windows put to the user goes through this interface,
// so tests can answer them from a script and see what was asked.
#pragma once

#include <QString>
#include <filesystem>
#include <QStringList>

#include "common/core/table_reports.h"

class QWidget;

namespace lumetra {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Exclamation, Critical, Question };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString title;
    QStringList lines;  // shown joined by CR LF
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    // Captions in place of the buttons' usual words, in the order the buttons are listed
    // (Yes, No, Cancel); empty for the usual words. Cancel keeps its Escape key.
    QStringList captions{};

    QString text() const { return lines.join(QStringLiteral("\r\n")); }
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MessageAnswer ask(const MessageRequest& request) = 0;
};

// The real dialogs, parented to the given window.
class QtMessageBoxes : public MessageBoxes {
public:
    explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    MessageAnswer ask(const MessageRequest& request) override;

private:
    QWidget* parent_;
};

// True when nothing stands at `target`, or when the user agrees to replace it ("File already
// exists !").
bool MayReplaceFile(MessageBoxes& boxes, const std::filesystem::path& target, const QString& title);

// A message the core made, put to the user; one without a title of its own carries the
// program's.
MessageAnswer AskCoreMessage(MessageBoxes& boxes, const MessageBoxText& message, MessageIcon icon,
                             MessageButtons buttons = MessageButtons::Ok);

}  // namespace lumetra

// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_boxes.h"

#include <QAbstractButton>
#include <QMessageBox>

#include "common/qt/core_text.h"
#include "program_title.h"

namespace lumetra {

// Builds one modal QMessageBox from the request, parented to parent_ (which may be null), runs it
// and turns the pressed standard button back into a MessageAnswer.
MessageAnswer QtMessageBoxes::ask(const MessageRequest& request) {
    QMessageBox box(parent_);
    box.setWindowTitle(request.title);
    // The lines become a single text, one line each.
    box.setText(request.lines.join(QLatin1Char('\n')));
    switch (request.icon) {
        case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (request.buttons) {
        case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case MessageButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MessageButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    // Captions are handed out in this fixed order to the buttons the box actually has, so with
    // YesNo the first caption goes to Yes and the second to No; extra captions are ignored and
    // missing ones leave the usual words.
    const QList<QMessageBox::StandardButton> order{QMessageBox::Ok, QMessageBox::Yes,
                                                   QMessageBox::No, QMessageBox::Cancel};
    int caption = 0;
    for (QMessageBox::StandardButton which : order) {
        QAbstractButton* button = box.button(which);
        if (button && caption < request.captions.size())
            button->setText(request.captions[caption++]);
    }
    // exec() blocks until the box closes; Ok and any other result fall to the default and count as
    // Ok.
    switch (box.exec()) {
        case QMessageBox::Cancel: return MessageAnswer::Cancel;
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        default: return MessageAnswer::Ok;
    }
}

MessageAnswer AskCoreMessage(MessageBoxes& boxes, const MessageBoxText& message, MessageIcon icon,
                             MessageButtons buttons) {
    // A core message with an empty title takes kProgramTitle; otherwise the title goes through
    // FromNative, as the lines do below.
    const QString title = message.title.empty() ? QString(kProgramTitle) : FromNative(message.title);
    // The braced fields follow MessageRequest's order (title, lines, buttons, icon); captions stay
    // empty, so the buttons keep their usual words.
    return boxes.ask({title, FromNative(message.lines), buttons, icon});
}

bool MayReplaceFile(MessageBoxes& boxes, const std::filesystem::path& target, const QString& title) {
    // Nothing at the path means no question is asked.
    if (!std::filesystem::exists(target)) return true;
    // Only Yes allows the overwrite; No gives false.
    return boxes.ask({title, {QObject::tr("File already exists !"), QObject::tr("Do you wish to overwrite it?")},
                      MessageButtons::YesNo, MessageIcon::Question}) == MessageAnswer::Yes;
}

}  // namespace lumetra

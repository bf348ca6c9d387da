// SPDX-License-Identifier: GPL-3.0-or-later
// Answers the program's questions from a list and records every one of them.
#pragma once

#include <QList>

#include "common/ui/message_boxes.h"

namespace lumetra::test {

class ScriptedMessageBoxes : public MessageBoxes {
public:
    MessageAnswer ask(const MessageRequest& request) override {
        asked.append(request);
        if (answers.isEmpty()) return defaultAnswer;
        return answers.takeFirst();
    }

    QList<MessageRequest> asked;
    QList<MessageAnswer> answers;  // taken first to last
    MessageAnswer defaultAnswer = MessageAnswer::Ok;
};

}  // namespace lumetra::test
